// pictures_test.cpp: every embedded picture decodes with our JPEG decoder at the size the
// layout was made with, and its @2x and @3x variants at exactly twice and three times that size.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTest>

#include "ui/jpeg_picture.h"

class TPicturesTest : public QObject {
  Q_OBJECT

private slots:
  void embeddedPictureDecodesAtItsStoredSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("stored");
    const auto row = [](const char* name, int width, int height) {
      QTest::newRow(name) << QString::fromLatin1(name) << QSize(width, height);
    };
    // Screens of the guessing loop.
    row("Img_privet", 563, 640);
    row("Img_animate", 119, 142);
    row("Img_zagadyvaj", 398, 500);
    row("Image1__Img_Chitaet", 308, 433);
    row("Img_ugadal_da_net", 400, 500);
    row("Img_vopros", 338, 391);
    row("Img_ugadal_1", 234, 390);
    row("Img_devochka", 290, 400);
    row("Img_zagadal_2__Img_Lugok", 150, 250);
    // Screens of giving up and learning.
    row("Img_sdayus", 371, 615);
    row("Img_neznayu", 384, 480);
    row("Img_fantaser", 321, 358);
    row("Img_kosmonavt", 356, 280);
    row("Img_nu_i_ladno", 368, 699);
    row("Img_pomogi__Img_Hvastun", 456, 511);
    row("Img_slovo2", 600, 429);
    row("Img_proverka", 148, 177);
    row("Img_kulak", 488, 511);
    row("Img_spasibo__Img_Tupoy", 430, 541);
    // Interludes with a picture of their own.
    row("Img_dogdik", 264, 344);
    row("Img_multik", 479, 400);
    row("Img_Plushki", 407, 437);
    row("Img_Parashut", 440, 568);
    row("Img_Trava", 310, 355);
    row("Img_V_okno", 513, 510);
    row("Img_Gulyat", 268, 483);
    row("Img_Kamen", 224, 378);
    row("Img_Duraki", 256, 255);
    row("Img_krokodil", 562, 511);
    row("Img_Luna", 300, 402);
    row("Img_Spat", 352, 413);
  }
  void embeddedPictureDecodesAtItsStoredSize() {
    QFETCH(QString, name);
    QFETCH(QSize, stored);
    QFile file(QStringLiteral(":/pictures/%1.jpg").arg(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), "not embedded");
    const QImage image = DecodeJpeg(file.readAll());
    QVERIFY2(!image.isNull(), "libjpeg cannot decode it");
    QCOMPARE(image.size(), stored);
    QCOMPARE(LoadPicture(name).size(), stored);
    for (const int factor : {2, 3}) {
      QFile variant(QStringLiteral(":/pictures/%1@%2x.jpg").arg(name).arg(factor));
      QVERIFY2(variant.open(QIODevice::ReadOnly), qPrintable(variant.fileName() + " not embedded"));
      const QImage sharp = DecodeJpeg(variant.readAll());
      QVERIFY2(!sharp.isNull(), qPrintable(variant.fileName() + ": libjpeg cannot decode it"));
      QCOMPARE(sharp.size(), stored * factor);
    }
  }
};

QTEST_GUILESS_MAIN(TPicturesTest)
#include "pictures_test.moc"

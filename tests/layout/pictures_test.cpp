// pictures_test.cpp: every embedded picture decodes with our JPEG decoder at the size the
// layout was made with, and its @2x and @3x variants at exactly twice and three times that size;
// a picture shown in one place is stored at least as large as it is drawn there.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>

#include "assets/picture_sizes.h"
#include "tests/common/picture_sizes.h"
#include "ui/jpeg_picture.h"

class TPicturesTest : public QObject {
  Q_OBJECT

private slots:
  void embeddedPictureDecodesAtItsStoredSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("stored");
    // Each picture once, also where several elements show it.
    QSet<QString> listed;
    for (const TPictureSize& picture : PictureSizes) {
      const QString name = QString::fromLatin1(picture.Picture);
      if (listed.contains(name)) continue;
      listed.insert(name);
      QTest::newRow(picture.Picture) << name << picture.Stored;
    }
    QCOMPARE(listed.size(), 34);
  }
  void aFileThatIsNotEmbeddedHasNoSize() {
    QVERIFY(!EmbeddedPictureSize(u"Img_privet@4x").isValid());
    QVERIFY(!EmbeddedPictureSize(u"").isValid());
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
    // The size the build read is the file's own, which the window takes without reading it.
    QCOMPARE(EmbeddedPictureSize(name), stored);
    QCOMPARE(PictureSize(name), stored);
    for (const int factor : {2, 3}) {
      QFile variant(QStringLiteral(":/pictures/%1@%2x.jpg").arg(name).arg(factor));
      QVERIFY2(variant.open(QIODevice::ReadOnly), qPrintable(variant.fileName() + " not embedded"));
      const QImage sharp = DecodeJpeg(variant.readAll());
      QVERIFY2(!sharp.isNull(), qPrintable(variant.fileName() + ": libjpeg cannot decode it"));
      QCOMPARE(sharp.size(), stored * factor);
      QCOMPARE(EmbeddedPictureSize(QStringLiteral("%1@%2x").arg(name).arg(factor)), sharp.size());
    }
  }

  // At scale 1 the 1x file is what is drawn: one stored smaller than its place is enlarged and
  // comes out soft. (The meadow, shown in two places of different sizes, is the one exception.)
  void aPictureOfOnePlaceIsNotEnlargedThere() {
    QMap<QString, int> places;
    for (const TPictureSize& picture : PictureSizes) ++places[QString::fromLatin1(picture.Picture)];
    for (const TPictureSize& picture : PictureSizes) {
      if (places[QString::fromLatin1(picture.Picture)] > 1) continue;
      QVERIFY2(picture.Drawn.width() <= picture.Stored.width() &&
                   picture.Drawn.height() <= picture.Stored.height(),
               picture.Picture);
    }
  }
};

QTEST_GUILESS_MAIN(TPicturesTest)
#include "pictures_test.moc"

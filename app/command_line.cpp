// command_line.cpp: the game's command-line options, read in one place.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

#include "desktop/settings.h"

TCommandLine::TCommandLine()
    : FScaleOption(QStringLiteral("scale"),
                   QStringLiteral("Во сколько раз увеличить окно: auto (по экрану, так и без "
                                  "параметра) или число от 1 до 3, например 1.5. Важнее "
                                  "QT_SCALE_FACTOR и настройки [window] scale в %1. Окно, "
                                  "которое не поместится на экране, будет меньше, с "
                                  "объяснением.")
                       .arg(SettingsFilePath().isEmpty()
                                ? QStringLiteral("файле настроек")
                                : QDir::toNativeSeparators(SettingsFilePath())),
                   QStringLiteral("S")),
      FScaleForceOption(QStringLiteral("scale-force"),
                        QStringLiteral("Оставить заданный масштаб (--scale, QT_SCALE_FACTOR или "
                                       "[window] scale), даже если окно не помещается на экране.")),
      FNoVoiceOption(QStringLiteral("no-voice"),
                     QStringLiteral("Промолчать в этот раз: ведущий не читает экраны вслух, "
                                    "служба речи не вызывается. Насовсем голос выключает и "
                                    "включает F4 в игре ([voice] enabled в том же файле).")),
      FHelpOption({QStringLiteral("h"), QStringLiteral("help")},
                  QStringLiteral("Показать эту справку и выйти.")) {
  FParser.setApplicationDescription(
      QStringLiteral("Кубырка: игра, которая угадывает задуманное слово и учится новым словам."));
  FParser.addOption(FScaleOption);
  FParser.addOption(FScaleForceOption);
  FParser.addOption(FNoVoiceOption);
  FParser.addOption(FHelpOption);
}

void TCommandLine::Read(int argc, char** argv) {
  QStringList arguments;
  // The program name at index 0 goes in too, because parse() skips the first element of its list.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Qt's own options are still among them here; errors wait for Check.
  FParser.parse(arguments);
  // A value ParseScale rejects leaves FScale empty, just as when --scale is absent; Check parses
  // the text again to tell the two apart.
  if (FParser.isSet(FScaleOption)) FScale = ParseScale(FParser.value(FScaleOption));
}

void TCommandLine::Check(const QStringList& arguments) {
  const auto fail = [this](const QString& message) {
    std::fprintf(stderr, "kubyrka: %s\n\n%s", qPrintable(message), qPrintable(FParser.helpText()));
    std::exit(2);
  };
  if (!FParser.parse(arguments)) fail(FParser.errorText());
  // Parse errors have already ended the program here, and stray words are looked at later: --help
  // with an unknown option exits with 2, --help with a stray word prints the help and exits with
  // 0.
  if (FParser.isSet(FHelpOption)) {
    std::printf("%s", qPrintable(FParser.helpText()));
    std::exit(0);
  }
  if (!FParser.positionalArguments().isEmpty())
    fail(QStringLiteral("лишний аргумент «%1»").arg(FParser.positionalArguments().first()));
  if (FParser.isSet(FScaleOption) && !ParseScale(FParser.value(FScaleOption)))
    fail(QStringLiteral("--scale: нужно auto или число от 1 до 3, а не «%1»")
             .arg(FParser.value(FScaleOption)));
}

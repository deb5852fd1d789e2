// window_scale_test.cpp: the automatic scale for a screen, the scale's texts, and which of the
// command line, the setting and the environment decides.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QMargins>

#include <optional>
#include <string>

#include "desktop/settings.h"
#include "desktop/window_scale.h"
#include "ui/main_window.h"

namespace {

// The game window's client size, which every fit is asked for.
constexpr QSize Client(TForm1::ClientWidth, TForm1::ClientHeight);

// Openbox's frame: a 20 px title bar and 1 px borders.
constexpr QMargins Openbox(1, 20, 1, 1);

struct TScreenCase {
  const char* Name;
  QRect Available;  // the work area
  double DesktopScale;
  std::optional<QMargins> Frame;  // nullopt: the window manager does not tell it
  double Expected;
};

void PrintTo(const TScreenCase& screen, std::ostream* out) { *out << screen.Name; }

// The frame's width and height in device pixels: the one told, else 8 x 24 at the desktop's scale.
QSizeF FrameOf(const TScreenCase& screen) {
  if (!screen.Frame) return QSizeF(8, 24) * screen.DesktopScale;
  return {double(screen.Frame->left() + screen.Frame->right()),
          double(screen.Frame->top() + screen.Frame->bottom())};
}

bool FitsShare(const TScreenCase& screen, double scale, double share) {
  const QSizeF frame = FrameOf(screen);
  return 479 * scale * screen.DesktopScale + frame.width() <= share * screen.Available.width() + 1e-9 &&
         391 * scale * screen.DesktopScale + frame.height() <= share * screen.Available.height() + 1e-9;
}

class AutoScaleTest : public testing::TestWithParam<TScreenCase> {};

// The window with its frame takes at most 90 % of the work area's height and width.
TEST_P(AutoScaleTest, LargestQuarterStepThatFits) {
  const TScreenCase& screen = GetParam();
  const double scale = AutoScale({screen.Available, screen.DesktopScale, screen.Frame, {}}, Client);
  EXPECT_DOUBLE_EQ(scale, screen.Expected);
  // It fits, and the next step would not (unless the largest is reached already).
  if (scale > MinScale) {
    EXPECT_TRUE(FitsShare(screen, scale, 0.9));
  }
  if (scale < MaxScale) {
    EXPECT_FALSE(FitsShare(screen, scale + ScaleStep, 0.9));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AutoScaleTest,
    testing::Values(
        // Common screens with openbox's frame, with and without a panel.
        TScreenCase{"Laptop1366", {0, 0, 1366, 768}, 1.0, Openbox, 1.5},
        TScreenCase{"Laptop1366Panel32", {0, 0, 1366, 736}, 1.0, Openbox, 1.5},
        // The school laptop with Windows' taskbar of 40 or 48 px and its 8 px borders.
        TScreenCase{"Laptop1366Taskbar40", {0, 0, 1366, 728}, 1.0, QMargins(8, 31, 8, 8), 1.5},
        TScreenCase{"Laptop1366Taskbar48", {0, 0, 1366, 720}, 1.0, QMargins(8, 31, 8, 8), 1.5},
        TScreenCase{"Wxga1440Panel32", {0, 0, 1440, 868}, 1.0, Openbox, 1.75},
        TScreenCase{"Hdplus1600Panel32", {0, 0, 1600, 868}, 1.0, Openbox, 1.75},
        TScreenCase{"FullHd", {0, 0, 1920, 1080}, 1.0, Openbox, 2.25},
        TScreenCase{"FullHdPanel48", {0, 48, 1920, 1032}, 1.0, Openbox, 2.25},
        TScreenCase{"Hd1280", {0, 0, 1280, 720}, 1.0, Openbox, 1.5},
        TScreenCase{"Hd1280Panel32", {0, 0, 1280, 688}, 1.0, Openbox, 1.5},
        TScreenCase{"Xga1024", {0, 0, 1024, 768}, 1.0, Openbox, 1.5},
        TScreenCase{"Qhd2560Panel32", {0, 0, 2560, 1408}, 1.0, Openbox, 3.0},
        // The edges: 586.5 px and a 32 px frame just fit 619.2 px; a frame one pixel taller does
        // not, and the allowance where none is told does.
        TScreenCase{"Hd1280Panel32Frame32", {0, 0, 1280, 688}, 1.0, QMargins(1, 31, 1, 1), 1.5},
        TScreenCase{"Hd1280Panel32Frame33", {0, 0, 1280, 688}, 1.0, QMargins(1, 32, 1, 1), 1.25},
        TScreenCase{"Hd1280Panel32FrameUnknown", {0, 0, 1280, 688}, 1.0, std::nullopt, 1.5},
        TScreenCase{"FullHdFrameUnknown", {0, 0, 1920, 1080}, 1.0, std::nullopt, 2.25},
        // 879.75 px fit 928.8 px with a frame of up to 49 px, not of 50.
        TScreenCase{"FullHdPanel48Frame49", {0, 48, 1920, 1032}, 1.0, QMargins(0, 48, 0, 1), 2.25},
        TScreenCase{"FullHdPanel48Frame50", {0, 48, 1920, 1032}, 1.0, QMargins(0, 49, 0, 1), 2.0},
        // A frame's width counts as its height does.
        TScreenCase{"Laptop1366WideFrame", {0, 0, 1366, 768}, 1.0, QMargins(300, 20, 300, 1), 1.25},
        // The screen the window was drawn for: 1.25 now, and never smaller than 1.
        TScreenCase{"Vga800", {0, 0, 800, 600}, 1.0, std::nullopt, 1.25},
        TScreenCase{"Tiny", {0, 0, 320, 240}, 1.0, Openbox, 1.0},
        // A desktop that doubles everything already: the window's own factor comes on top, and
        // the frame is told in device pixels.
        TScreenCase{"UltraHdAtTwo", {0, 0, 3840, 2160}, 2.0, std::nullopt, 2.25},
        TScreenCase{"UltraHdAtTwoFrame42", {0, 0, 3840, 2160}, 2.0, QMargins(2, 40, 2, 2), 2.25},
        TScreenCase{"UltraHdAtOne", {0, 0, 3840, 2160}, 1.0, Openbox, 3.0},
        // A portrait screen: the width decides; 958 px and an 8 px allowance fit 972, 16 px not.
        TScreenCase{"Portrait", {0, 0, 1080, 1920}, 1.0, std::nullopt, 2.0},
        TScreenCase{"PortraitFrame16", {0, 0, 1080, 1920}, 1.0, QMargins(8, 20, 8, 1), 1.75}),
    [](const auto& row) { return std::string(row.param.Name); });

// Full screen: the window without a frame in the whole monitor, panels included, at the largest
// quarter step that fits it.
TEST(FullScreenScaleTest, LargestQuarterStepThatFitsTheMonitor) {
  const struct {
    const char* Name;
    QRect Available, Monitor;
    double DesktopScale;
    double Expected;
  } cases[] = {
      // 768 / 391 = 1.96: the panel does not count.
      {"Laptop1366Panel32", {0, 0, 1366, 736}, {0, 0, 1366, 768}, 1.0, 1.75},
      {"FullHdPanel48", {0, 48, 1920, 1032}, {0, 0, 1920, 1080}, 1.0, 2.75},
      {"Hd1280", {0, 0, 1280, 720}, {0, 0, 1280, 720}, 1.0, 1.75},
      {"Xga1024", {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0, 1.75},
      // 782 px fill 782 exactly.
      {"Exact", {0, 0, 958, 782}, {0, 0, 958, 782}, 1.0, 2.0},
      {"OnePixelShort", {0, 0, 958, 781}, {0, 0, 958, 781}, 1.0, 1.75},
      // The width decides on a portrait screen, and on a narrow one.
      {"Portrait", {0, 0, 1080, 1920}, {0, 0, 1080, 1920}, 1.0, 2.25},
      {"Svga800", {0, 0, 800, 600}, {0, 0, 800, 600}, 1.0, 1.5},
      {"UltraHdAtOne", {0, 0, 3840, 2160}, {0, 0, 3840, 2160}, 1.0, 3.0},
      // The desktop's own scale multiplies in.
      {"UltraHdAtTwo", {0, 0, 3840, 2112}, {0, 0, 3840, 2160}, 2.0, 2.75},
      // Where the monitor is not known, the work area stands for it; never below 1.
      {"MonitorUnknown", {0, 0, 1366, 736}, {}, 1.0, 1.75},
      {"Tiny", {0, 0, 320, 240}, {0, 0, 320, 240}, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(
        FullScreenScale({c.Available, c.DesktopScale, std::nullopt, c.Monitor}, Client), c.Expected)
        << c.Name;
  }
}

// A scale asked for stays when the window with its frame fits the whole work area, else it comes
// down to the largest quarter step that fits, never below 1.
TEST(FittingScaleTest, LowersAnAskedScaleToTheLargestThatFits) {
  const struct {
    const char* Name;
    QRect Available;
    double DesktopScale;
    std::optional<QMargins> Frame;
    double Asked, Expected;
  } cases[] = {
      // 782 + 21 px do not fit 736; 684.25 + 21 do.
      {"Laptop1366Panel32At2", {0, 0, 1366, 736}, 1.0, Openbox, 2.0, 1.75},
      {"Laptop1366Panel32At3", {0, 0, 1366, 736}, 1.0, Openbox, 3.0, 1.75},
      {"Laptop1366Panel32At1.75", {0, 0, 1366, 736}, 1.0, Openbox, 1.75, 1.75},
      // A scale between the steps that fits stays as it is.
      {"Laptop1366Panel32At1.8", {0, 0, 1366, 736}, 1.0, Openbox, 1.8, 1.8},
      {"Laptop1366Panel32At1.85", {0, 0, 1366, 736}, 1.0, Openbox, 1.85, 1.75},
      // Exactly the work area's height: 1.75 * 391 + 21 = 705.25, so 705 px are short by a little.
      {"JustTooShort", {0, 0, 1366, 705}, 1.0, Openbox, 1.75, 1.5},
      {"JustTallEnough", {0, 0, 1366, 706}, 1.0, Openbox, 1.75, 1.75},
      // The desktop's own scale multiplies in.
      {"FullHdAtTwo", {0, 0, 1920, 1080}, 2.0, QMargins(2, 40, 2, 2), 2.0, 1.25},
      // Not even 1 fits: 1 it is, as the window cannot be smaller.
      {"Tiny", {0, 0, 320, 240}, 1.0, Openbox, 2.0, 1.0},
      {"TinyAt1", {0, 0, 320, 240}, 1.0, Openbox, 1.0, 1.0},
      {"UltraHdAt3", {0, 0, 3840, 2160}, 1.0, std::nullopt, 3.0, 3.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(FittingScale({c.Available, c.DesktopScale, c.Frame, {}}, Client, c.Asked),
                     c.Expected)
        << c.Name;
  }
}

// Every fit is the given window's: on the same monitor a window twice the game's size gets the
// scales that fit it, not the game's.
TEST(ClientSizeTest, TheFitIsTheGivenWindows) {
  const TScreenInfo ultraHd{{0, 0, 3840, 2160}, 1.0, Openbox, {0, 0, 3840, 2160}};
  const struct {
    const char* Name;
    QSize Client;
    double Auto, FullScreen, FittingThree;
  } cases[] = {
      {"TheGame", Client, 3.0, 3.0, 3.0},
      // 782 * 2.25 + 21 px fit 90 % of 2160, 782 * 2.5 + 21 not; 782 * 2.75 fill 2160 without a
      // frame; 782 * 2.5 + 21 fit it with one, 782 * 2.75 + 21 not.
      {"TwiceTheGame", QSize(958, 782), 2.25, 2.75, 2.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(AutoScale(ultraHd, c.Client), c.Auto) << c.Name;
    EXPECT_DOUBLE_EQ(FullScreenScale(ultraHd, c.Client), c.FullScreen) << c.Name;
    EXPECT_DOUBLE_EQ(FittingScale(ultraHd, c.Client, 3.0), c.FittingThree) << c.Name;
  }
}

TEST(ParseScaleTest, AcceptsAutoAndScalesFromOneToThree) {
  const struct {
    const char* Text;
    std::optional<double> Scale;  // nullopt: auto
    bool Valid;
  } cases[] = {
      {"auto", std::nullopt, true}, {"AUTO", std::nullopt, true}, {" 1.5 ", 1.5, true},
      {"1", 1.0, true},             {"3", 3.0, true},             {"2.25", 2.25, true},
      {"0.5", 0, false},            {"3.5", 0, false},            {"1,5", 0, false},
      {"", 0, false},               {"big", 0, false},            {"nan", 0, false},
      {"inf", 0, false},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseScale(QString::fromLatin1(c.Text));
    ASSERT_EQ(parsed.has_value(), c.Valid) << c.Text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->Auto, !c.Scale.has_value()) << c.Text;
    if (c.Scale) {
      EXPECT_DOUBLE_EQ(parsed->Scale, *c.Scale) << c.Text;
    }
  }
}

// A settings folder of its own and a clean environment for each case; the scale variables the
// test runner may have set are put back afterwards.
class ScaleDecisionTest : public testing::Test {
protected:
  void SetUp() override {
    for (const char* name : Variables) {
      FSaved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
      qunsetenv(name);
    }
    qputenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");  // no screen to ask
  }
  void TearDown() override {
    ForgetWindowScale();
    for (const auto& [name, wasSet, value] : FSaved) {
      if (wasSet) {
        qputenv(name, value);
      } else {
        qunsetenv(name);
      }
    }
  }
  void WriteSettings(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(FConfig.path() + QStringLiteral("/kubyrka")));
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  static QString Factor() { return qEnvironmentVariable("QT_SCALE_FACTOR"); }

  static constexpr const char* Variables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                              "QT_SCALE_FACTOR_ROUNDING_POLICY", "XDG_CONFIG_HOME",
                                              "QT_QPA_PLATFORM"};
  struct TSaved {
    const char* Name;
    bool WasSet;
    QByteArray Value;
  };
  std::vector<TSaved> FSaved;
  QTemporaryDir FConfig;
};

TEST_F(ScaleDecisionTest, SettingsFileLivesUnderXdgConfigHome) {
  EXPECT_EQ(SettingsFilePath(), FConfig.path() + QStringLiteral("/kubyrka/kubyrka.conf"));
  qputenv("XDG_CONFIG_HOME", "relative/not/allowed");
  EXPECT_EQ(SettingsFilePath(), QDir::homePath() + QStringLiteral("/.config/kubyrka/kubyrka.conf"));
}

TEST_F(ScaleDecisionTest, TheSettingSetsQtsFactor) {
  WriteSettings("[window]\nscale=1.5\n");
  const TScaleDecision decision = ApplyWindowScale(Client, std::nullopt);
  EXPECT_EQ(decision.Source, TScaleSource::Setting);
  EXPECT_DOUBLE_EQ(decision.Scale, 1.5);
  EXPECT_EQ(Factor(), QStringLiteral("1.5"));
  ForgetWindowScale();
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST_F(ScaleDecisionTest, TheCommandLineBeatsTheSettingAndTheEnvironment) {
  WriteSettings("[window]\nscale=1.5\n");
  qputenv("QT_SCALE_FACTOR", "2");
  const TScaleDecision decision = ApplyWindowScale(Client, TScaleChoice{false, 1.0});
  EXPECT_EQ(decision.Source, TScaleSource::CommandLine);
  EXPECT_EQ(Factor(), QStringLiteral("1"));
  ForgetWindowScale();
  EXPECT_EQ(Factor(), QStringLiteral("2"));  // the user's own value comes back
}

TEST_F(ScaleDecisionTest, ScaleAutoOnTheCommandLineIgnoresTheSetting) {
  WriteSettings("[window]\nscale=2\n");
  const TScaleDecision decision = ApplyWindowScale(Client, TScaleChoice{});
  EXPECT_EQ(decision.Source, TScaleSource::NoScreen);
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST_F(ScaleDecisionTest, AMissingDamagedOrAutoSettingLeavesTheAutomaticScale) {
  for (const QByteArray& text :
       {QByteArray(), QByteArray("[window]\nscale=auto\n"), QByteArray("[window]\nscale=huge\n"),
        QByteArray("[window]\nscale=0.25\n"), QByteArray("\x01\x02[[[=\n\xff\xfe", 9)}) {
    if (!text.isNull()) WriteSettings(text);
    const TScaleDecision decision = ApplyWindowScale(Client, std::nullopt);
    EXPECT_EQ(decision.Source, TScaleSource::NoScreen) << text.toStdString();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) << text.toStdString();
  }
}

TEST_F(ScaleDecisionTest, AScaleChosenInTheEnvironmentIsLeftAlone) {
  for (const char* name :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY"}) {
    qputenv(name, name == std::string_view("QT_SCALE_FACTOR") ? "1.25" : "PassThrough");
    qputenv("QT_QPA_PLATFORM", "xcb");
    const TScaleDecision decision = ApplyWindowScale(Client, std::nullopt);
    EXPECT_EQ(decision.Source, TScaleSource::Environment) << name;
    qunsetenv(name);
  }
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST_F(ScaleDecisionTest, TheFullScreenSettingIsTrueOrOne) {
  const struct {
    const char* Text;  // the file's text; nullptr: no file
    bool FullScreen;
  } cases[] = {
      {nullptr, false},
      {"[window]\nfullscreen=true\n", true},
      {"[window]\nfullscreen=TRUE\n", true},
      {"[window]\nfullscreen=1\n", true},
      {"[window]\nfullscreen=false\n", false},
      {"[window]\nfullscreen=0\n", false},
      {"[window]\nfullscreen=big\n", false},
      {"[window]\nscale=2\n", false},
      {"[other]\nfullscreen=true\n", false},
  };
  for (const auto& c : cases) {
    QFile::remove(SettingsFilePath());
    if (c.Text) WriteSettings(c.Text);
    EXPECT_EQ(FullScreenChosen(), c.FullScreen) << (c.Text ? c.Text : "no file");
  }
}

// Who decides, as a table: --scale, then QT_SCALE_FACTOR, then the setting, then the automatic
// scale (none here: offscreen has no screen to ask). Qt's other scale variables leave the scale
// to Qt; --scale auto asks for the automatic scale whatever the others say.
TEST_F(ScaleDecisionTest, WhoDecides) {
  const struct {
    const char* Name;
    std::optional<TScaleChoice> CommandLine;
    const char* Variable;  // a scale variable of Qt's set for the run, or nullptr
    const char* Value;
    const char* Setting;  // [window] scale, or nullptr
    TScaleSource Source;
    double Scale;
    const char* Factor;  // QT_SCALE_FACTOR as Qt then finds it; nullptr: unset
  } cases[] = {
      {"CommandLineOverAll", TScaleChoice{false, 1.5}, "QT_SCALE_FACTOR", "2", "1.25",
       TScaleSource::CommandLine, 1.5, "1.5"},
      {"CommandLineOverTheSetting", TScaleChoice{false, 2.0}, nullptr, nullptr, "1.25",
       TScaleSource::CommandLine, 2.0, "2"},
      {"EnvironmentOverTheSetting", std::nullopt, "QT_SCALE_FACTOR", "2", "1.5",
       TScaleSource::Environment, 2.0, "2"},
      {"ScreenFactorsOverTheSetting", std::nullopt, "QT_SCREEN_SCALE_FACTORS", "2", "1.5",
       TScaleSource::Environment, 1.0, nullptr},
      {"RoundingPolicyOverTheSetting", std::nullopt, "QT_SCALE_FACTOR_ROUNDING_POLICY",
       "PassThrough", "1.5", TScaleSource::Environment, 1.0, nullptr},
      {"TheSetting", std::nullopt, nullptr, nullptr, "1.5", TScaleSource::Setting, 1.5, "1.5"},
      {"AutomaticWithoutAScreen", std::nullopt, nullptr, nullptr, nullptr, TScaleSource::NoScreen,
       1.0, nullptr},
      {"AutoOverTheEnvironment", TScaleChoice{}, "QT_SCALE_FACTOR", "2", "1.5",
       TScaleSource::NoScreen, 1.0, "1"},
      {"AutoOverTheSetting", TScaleChoice{}, nullptr, nullptr, "2", TScaleSource::NoScreen, 1.0,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QFile::remove(SettingsFilePath());
    if (c.Setting) WriteSettings(QByteArray("[window]\nscale=") + c.Setting + "\n");
    if (c.Variable) qputenv(c.Variable, c.Value);
    const TScaleDecision decision = ApplyWindowScale(Client, c.CommandLine);
    EXPECT_EQ(decision.Source, c.Source);
    EXPECT_DOUBLE_EQ(decision.Scale, c.Scale);
    EXPECT_FALSE(decision.Lowered);
    EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), c.Factor != nullptr);
    if (c.Factor) {
      EXPECT_EQ(Factor(), QString::fromLatin1(c.Factor));
    }
    // Afterwards the environment is as the user left it.
    ForgetWindowScale();
    if (c.Variable) {
      EXPECT_EQ(qgetenv(c.Variable), QByteArray(c.Value));
      qunsetenv(c.Variable);
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
  }
}

TEST(ProbeX11ScreenTest, NoServerNoAnswer) {
  EXPECT_FALSE(ProbeX11Screen(QByteArray(), Client).has_value());
  EXPECT_FALSE(ProbeX11Screen(QByteArray(":9999"), Client).has_value());
}

}  // namespace

// window_scale_test.cpp: the automatic scale for a screen, the scale's texts, and which of the
// command line, the setting and the environment decides.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include "desktop/settings.h"
#include "desktop/window_scale.h"

namespace {

struct TScreenCase {
  const char* Name;
  QRect Available;
  double DesktopScale;
  double Expected;
};

void PrintTo(const TScreenCase& screen, std::ostream* out) { *out << screen.Name; }

class AutoScaleTest : public testing::TestWithParam<TScreenCase> {};

// The window with its frame takes at most 70 % of the screen's available height and width.
TEST_P(AutoScaleTest, LargestQuarterStepThatFits) {
  const TScreenCase& screen = GetParam();
  const double scale = AutoScale({screen.Available, screen.DesktopScale});
  EXPECT_DOUBLE_EQ(scale, screen.Expected);
  // It fits, and the next step would not (unless the largest is reached already).
  const double total = screen.DesktopScale;
  if (scale > MinScale) {
    EXPECT_LE((391 * scale + 40) * total, 0.7 * screen.Available.height() + 1e-9);
  }
  if (scale < MaxScale) {
    const double next = scale + ScaleStep;
    EXPECT_TRUE((391 * next + 40) * total > 0.7 * screen.Available.height() ||
                (479 * next + 8) * total > 0.7 * screen.Available.width());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AutoScaleTest,
    testing::Values(
        // A common laptop: 756 px of height allow 1.75 (724 px with the frame), not 2 (822).
        TScreenCase{"FullHd", {0, 0, 1920, 1080}, 1.0, 1.75},
        TScreenCase{"FullHdBelowAPanel", {0, 32, 1920, 1048}, 1.0, 1.75},
        TScreenCase{"Laptop1366", {0, 0, 1366, 768}, 1.0, 1.25},
        // The screen the window was drawn for: never smaller than 1.
        TScreenCase{"Vga800", {0, 0, 800, 600}, 1.0, 1.0},
        TScreenCase{"Tiny", {0, 0, 320, 240}, 1.0, 1.0},
        // A desktop that doubles everything already: the window's own factor comes on top.
        TScreenCase{"UltraHdAtTwo", {0, 0, 3840, 2160}, 2.0, 1.75},
        TScreenCase{"UltraHdAtOne", {0, 0, 3840, 2160}, 1.0, 3.0},
        // A portrait screen: the width decides.
        TScreenCase{"Portrait", {0, 0, 1080, 1920}, 1.0, 1.5}),
    [](const auto& row) { return std::string(row.param.Name); });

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
  const TScaleDecision decision = ApplyWindowScale(std::nullopt);
  EXPECT_EQ(decision.Source, TScaleSource::Setting);
  EXPECT_DOUBLE_EQ(decision.Scale, 1.5);
  EXPECT_EQ(Factor(), QStringLiteral("1.5"));
  ForgetWindowScale();
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST_F(ScaleDecisionTest, TheCommandLineBeatsTheSettingAndTheEnvironment) {
  WriteSettings("[window]\nscale=1.5\n");
  qputenv("QT_SCALE_FACTOR", "2");
  const TScaleDecision decision = ApplyWindowScale(TScaleChoice{false, 1.0});
  EXPECT_EQ(decision.Source, TScaleSource::CommandLine);
  EXPECT_EQ(Factor(), QStringLiteral("1"));
  ForgetWindowScale();
  EXPECT_EQ(Factor(), QStringLiteral("2"));  // the user's own value comes back
}

TEST_F(ScaleDecisionTest, ScaleAutoOnTheCommandLineIgnoresTheSetting) {
  WriteSettings("[window]\nscale=2\n");
  const TScaleDecision decision = ApplyWindowScale(TScaleChoice{});
  EXPECT_EQ(decision.Source, TScaleSource::NoScreen);
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST_F(ScaleDecisionTest, AMissingDamagedOrAutoSettingLeavesTheAutomaticScale) {
  for (const QByteArray& text :
       {QByteArray(), QByteArray("[window]\nscale=auto\n"), QByteArray("[window]\nscale=huge\n"),
        QByteArray("[window]\nscale=0.25\n"), QByteArray("\x01\x02[[[=\n\xff\xfe", 9)}) {
    if (!text.isNull()) WriteSettings(text);
    const TScaleDecision decision = ApplyWindowScale(std::nullopt);
    EXPECT_EQ(decision.Source, TScaleSource::NoScreen) << text.toStdString();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) << text.toStdString();
  }
}

TEST_F(ScaleDecisionTest, AScaleChosenInTheEnvironmentIsLeftAlone) {
  for (const char* name :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY"}) {
    qputenv(name, name == std::string_view("QT_SCALE_FACTOR") ? "1.25" : "PassThrough");
    qputenv("QT_QPA_PLATFORM", "xcb");
    const TScaleDecision decision = ApplyWindowScale(std::nullopt);
    EXPECT_EQ(decision.Source, TScaleSource::Environment) << name;
    qunsetenv(name);
  }
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
}

TEST(ProbeX11ScreenTest, NoServerNoAnswer) {
  EXPECT_FALSE(ProbeX11Screen(QByteArray()).has_value());
  EXPECT_FALSE(ProbeX11Screen(QByteArray(":9999")).has_value());
}

}  // namespace

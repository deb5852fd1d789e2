// voice_test.cpp: what the host says, and when, through a recording voice: every screen and
// interlude, the texts typed as stored, interruptions, repeats, F4 and its setting, the buttons'
// words, the help, and silence while the voice is off.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <random>
#include <string_view>

#include "desktop/settings.h"
#include "dialogue_support.h"
#include "recording_voice.h"
#include "tests/common/private_settings.h"
#include "ui/button_light.h"
#include "ui/controls.h"
#include "ui/form1_probe.h"
#include "ui/interludes.h"
#include "voice/host_voice.h"
#include "voice/spoken_text.h"

namespace {

// Paths in the dialogue tests' step language (Play, dialogue_support.h).
const QString ToEgik = QStringLiteral("Bt_igra_da, Bt_zagadal_da");
// The first guess is denied and the interlude is waited out ("timer"). The question is then
// answered with yes, which leads to the guess "кот". Denying that one too leaves the host nothing
// to guess, so it gives up.
const QString ToSdayus = ToEgik + QStringLiteral(", Bt_egik_net, timer, Bt_vopros_da, Bt_egik_net");
// Types "кошка" as the word the player had in mind, then answers no to having made it up. Later
// screens therefore speak of "кошка" as the new word and "кот" as the guess it must be told from.
const QString ToKosmonavt = ToSdayus + QStringLiteral(", type:кошка, Bt_sdayus_ok, Bt_neznayu_net");
const QString ToPomogi = ToKosmonavt + QStringLiteral(", Bt_kosmonavt_da");
// Adds the question and the word for the answer no, so the check screen pairs "да" with "кошка"
// and "нет" with "рысь".
const QString ToProverka =
    ToPomogi + QStringLiteral(", type:Она мурлычет?, Bt_pomogi_ok, type:рысь, Bt_slovo_2_ok");

// The centre of the named widget in the window's coordinates, which is what the mouse helpers
// expect when given the window's handle. An unknown name gives the null point, the window's top
// left corner.
QPoint CentreOf(TForm1& form, const char* name) {
  auto* widget = form.findChild<QWidget*>(QLatin1String(name));
  return widget ? widget->mapTo(&form, widget->rect().center()) : QPoint();
}

// A window with the host's voice attached as the program attaches it, a recording voice, and a
// settings file in a configuration folder of its own.
class TSpokenWindow {
public:
  explicit TSpokenWindow(std::string_view store = OneNode,
                         const QByteArray& settings = QByteArray())
      : Window(store) {
    if (!settings.isNull()) QVERIFY(TPrivateSettings::Write(settings));
  }
  ~TSpokenWindow() { Stop(); }

  // Starts the window and waits for its first frame, after which the voice is told to connect.
  TForm1& Start(const std::function<void(TForm1&)>& beforeShow = {}) {
    // Opened anew on each start, so a second Start on the same object reads what the first run
    // wrote, as a restarted program would.
    FSettings = OpenSettings();
    TForm1& form = Window.Start([&](TForm1& built) {
      if (beforeShow) beforeShow(built);
      // The host is attached between the window's construction and its first showing, after the
      // test's own hook has run. It is given Idle here, so a test that wants shorter times sets
      // them before calling Start.
      Host = std::make_unique<THostVoice>(built, Voice, *FSettings, Idle);
    });
    // QTRY_VERIFY returns without a value when it fails, which does not compile in a function that
    // returns a reference. The lambda takes that return, and Start goes on to hand back the form
    // either way.
    [this] { QTRY_VERIFY(Host->Started()); }();
    return form;
  }
  // Ends the run as closing the program does, with its voice and settings.
  void Stop() {
    // The host was built on the form, the voice and the settings, so it goes before the window and
    // the settings do. A test may call Stop itself, after which the destructor calls it a second
    // time.
    Host.reset();
    Window.Stop();
    FSettings.reset();
  }
  // Reads the file on disk and not the open QSettings object, so it shows what a later run would
  // find. It gives an empty string when there is no file.
  QString SettingsText() const {
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // These members are public because the tests work on them directly: they shorten Idle, report
  // states through Voice and compare its Calls.
  TWindowFixture Window;
  TRecordingVoice Voice;
  // Long enough by default that no test sees the host name the buttons or ask again unless it
  // shortens them.
  TIdleTimes Idle{.NameButtonsMs = 600'000, .AskAgainMs = 600'000};

private:
  TPrivateSettings FConfig;
  std::unique_ptr<QSettings> FSettings;

public:
  std::unique_ptr<THostVoice> Host;  // last: it goes first
};

}  // namespace

class TVoiceTest : public QObject {
  Q_OBJECT

private slots:
  void everyScreenSaysItsLinesInReadingOrder_data();
  void everyScreenSaysItsLinesInReadingOrder();
  void everyInterludePanelSaysItsLines_data();
  void everyInterludePanelSaysItsLines();
  void anInterludeIsSaidWhileItsPanelIsUpAndTheQuestionInterruptsIt();
  void typedTextsAreSaidAsStored();
  void aBoxWithoutALetterIsAskedForAgainAloud();
  void theFirstConnectionComesAfterTheFirstFrame();
  void aNewScreenInterruptsTheOldOne();
  void aClickOnTheHostOrF2SaysTheScreenAgain_data();
  void aClickOnTheHostOrF2SaysTheScreenAgain();
  void f4TurnsTheVoiceOffAndOnAndTheChoiceOutlivesARestart();
  void aScreenReaderSpeaksInsteadOfTheHost();
  void anInterludeLastsUntilAScreenReaderCanHaveReadIt();
  void voiceSettingsAreReadWithDefaults_data();
  void voiceSettingsAreReadWithDefaults();
  void aButtonSaysItsWordWhenThePointerRestsOnIt();
  void aScreenUnderARestingPointerSaysNoButtonWord();
  void aButtonSaysItsWordWhenTabBringsTheFocus();
  void aRestingPointersWordWaitsForTheLine_data();
  void aRestingPointersWordWaitsForTheLine();
  void theHostNamesTheButtonsOnceTheLineIsSaid_data();
  void theHostNamesTheButtonsOnceTheLineIsSaid();
  void theHostNamesNoButtons_data();
  void theHostNamesNoButtons();
  void anIdleScreenIsSaidOnceMore_data();
  void anIdleScreenIsSaidOnceMore();
  void clicksInFullScreenKeepTheHostFromAskingAgain();
  void theHelpStopsTheVoiceAndKeepsItQuiet();
  void closingTheWindowStopsTheVoice();
  void noCallReachesTheVoiceWhileItIsOff();
  void everySpellingIsUsedByAFixedText();
};

void TVoiceTest::everyScreenSaysItsLinesInReadingOrder_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("screen");
  QTest::addColumn<QString>("said");
  const auto row = [](const char* name, const QString& steps, const char* screen, const char* said) {
    QTest::newRow(name) << steps << QString::fromLatin1(screen) << QString::fromUtf8(said);
  };
  row("greeting", "", "GrBx_priglashenie",
      "Привет !!! Я Кубырка. Я могу угадать любое задуманное слово. Хочешь со мной поиграть?");
  row("think of a word", "Bt_igra_da", "GrBx_zagadal_1", "Загадай любое слово. Загадал?");
  row("go on, think", "Bt_igra_da, Bt_zagadal_net", "GrBx_zagadyvaj",
      "Давай, загадывай! Я подожду. Ну, что, загадал?");
  row("are you scared", "Bt_igra_da, Bt_zagadal_net, Bt_zagadyvaj_net", "GrBx_igrat_dalshe",
      "Ты чтоли, боишься? Или слов больше никаких не знаешь? Говори сразу, будешь со мной играть?");
  row("first guess", ToEgik, "GrBx_egik",
      "А я знаю, какое слово ты загадал! Это слово: ёжик. Я угадал?");
  row("question", ToEgik + ", Bt_egik_net, timer", "GrBx_vopros",
      "А можно я задам ещё один вопрос? Он мяукает?");
  row("guess after an answer", ToEgik + ", Bt_egik_net, timer, Bt_vopros_da", "GrBx_egik",
      "А я знаю, какое слово ты загадал! Это слово: кот. Я угадал?");
  row("guessed", ToEgik + ", Bt_egik_da", "GrBx_ugadal_1",
      "Ха-ха !!! Я же говорил, что я умный. И смогу угадать любое слово! Ну, что? "
      "Будешь ещё со мной играть?");
  row("like a girl", ToEgik + ", Bt_egik_da, Bt_ugadal_1_net", "GrBx_devochka",
      "Ладно тебе! Что ты как девчонка! Давай поиграем ещё?");
  row("think of another", ToEgik + ", Bt_egik_da, Bt_ugadal_1_da", "GrBx_zagadal_2",
      "Ну, давай! Загадывай ещё! Загадал?");
  row("give up", ToSdayus, "GrBx_sdayus",
      "Не знаю! Сдаюсь! Ты выиграл! Говори, давай, какое слово ты задумал:");
  row("no such word", ToSdayus + ", type:кошка, Bt_sdayus_ok", "GrBx_neznayu",
      "Я таких слов даже и не знаю... Ты наверное их сам выдумал?");
  row("dreamer", ToSdayus + ", type:кошка, Bt_sdayus_ok, Bt_neznayu_da", "GrBx_fantaser",
      "Ну ты и фантазёр!!! Будешь ещё играть?");
  row("cosmonaut", ToKosmonavt, "GrBx_kosmonavt",
      "Я, когда вырасту, буду космонавтом. А космонавт должен знать много разных слов. "
      "Поможешь мне разучить сло-ва?");
  row("fine then", ToKosmonavt + ", Bt_kosmonavt_net", "GrBx_nu_i_ladno",
      "Ну и ладно! Не оченьто и хотелось! И не нужна мне твоя помощь! Вот! "
      "А ещё играть будешь?");
  row("which question", ToPomogi, "GrBx_pomogi",
      "Напиши, какой вопрос я должен задать, чтобы отличить слово, кошка, от слова, кот");
  row("word for no", ToPomogi + ", type:Она мурлычет?, Bt_pomogi_ok", "GrBx_slovo_2",
      "А если на твой вопрос, Она мурлычет? мне ответят нет, "
      "то какое слово мне нужно будет сказать?");
  row("check", ToProverka, "GrBx_proverka",
      "Спасибо! Ты мне очень помог! Значит, когда я задам вопрос: Она мурлычет? и мне ответят "
      "'да', то я скажу слово: кошка, а если мне ответят 'нет', то я скажу слово: рысь. "
      "Всё верно?");
  row("write carefully", ToProverka + ", Bt_proverka_net", "GrBx_kulak",
      "Пиши внимательнее! А то сейчас как дам тебе кулаком в лоб! Сразу всесло-ва из голо-вы "
      "вылетят! Говори, будешь мне помогать?");
  row("thank you", ToProverka + ", Bt_proverka_da", "GrBx_spasibo",
      "Спасибо тебе большое! Ещё поиграем?");
}

void TVoiceTest::everyScreenSaysItsLinesInReadingOrder() {
  QFETCH(QString, steps);
  QFETCH(QString, screen);
  QFETCH(QString, said);
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, steps));
  QCOMPARE(ShownScreen(form), screen);
  // The last entry is compared whole, so a "stop" or "connect" after the line would fail too. With
  // no calls at all, value() gives an empty string for the index -1, and the comparison fails
  // without reading outside the list.
  QCOMPARE(window.Voice.Calls.value(window.Voice.Calls.size() - 1), QStringLiteral("say ") + said);
  // The host's own idea of what is shown has to agree with what it sent, since other tests count
  // sayings by it.
  QCOMPARE(window.Host->ShownUtterance(), said);
}

void TVoiceTest::everyInterludePanelSaysItsLines_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("said");
  // In the order of the probe's Panels(), since the row number is used as the index into it. One
  // text too many does not compile; one too few leaves a null pointer, which becomes an empty
  // expected string.
  const char* const said[TForm1::InterludeCount] = {
      "А у нас тут дождь такой сильный - как из ве-дра! Я весь промок! "
      "Смотри, прямо целая лужа натекла!",
      "По телевизору мультик интересный показывают. Я сейчас, быстренько, его досмотрю и приду!",
      "Чтото я проголодался. Надо бы подкрепиться немно\u0301го...",
      "Я когда с парашютом прыгнул. На дереве повис! Тут наверху хорошо! Прохладно! "
      "Ветерок тебя обдувает! И видать далеко!",
      "Чтото мне скучно стало! Книжку, чтоли почитать!",
      "У нас во дворе трава такая вкусная! Не веришь? Сам попробуй!",
      "Это окно называется иллюминатор. Хочешь в него разок посмотреть?",
      "Если хочешь знать, то я ещё больше тебя слов знаю! Например, этот... как его.. "
      "Сихро-фазо-трон!",
      "Чтото мне сегодня ничего в голову не идёт! Может быть, завтра доиграем?",
      "Смотри, что я нашёл! Это наверное от Лу-ны кусок откололся и на Землю грохнулся!",
      "Совсем с ума посходили. У меня от ваших слов скоро голова совсем распухнет!",
      "Надо бы с крокодилчиком сходить погулять. Правда ведь, он очень милый?",
      "Знаешь, как у нас на Луне весело! Давай прилетай! Вместе будем веселиться!",
      "Ой, чтото мне так спать захотелось... Может, давай завтра доиграем?",
      "Солнышко, это, светит... Травка, это, зеленеет... Птички вокруг поют - заслушаешься! "
      "Пойдём погуляем!",
      "Ты знаешь, какой я умный! Я скоро все на свете сло-ва выучу, и всё-всё знать буду! "
      "И стану даже умнее Мудрилки!",
  };
  for (int number = 0; number < TForm1::InterludeCount; ++number)
    QTest::newRow(qPrintable(QString::number(number))) << number << QString::fromUtf8(said[number]);
}

// Needs no host and no interlude: the text is taken from the panel itself while the greeting is on
// the screen, so every panel can be checked without waiting for its turn.
void TVoiceTest::everyInterludePanelSaysItsLines() {
  QFETCH(int, number);
  QFETCH(QString, said);
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  QCOMPARE(Utterance(TForm1Probe(form).Panels()[number]), said);
}

void TVoiceTest::anInterludeIsSaidWhileItsPanelIsUpAndTheQuestionInterruptsIt() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, ToEgik));
  // Seeded just before the step that starts an interlude, to make the choice repeatable. The test
  // still asks which panel came and does not count on a certain one.
  TForm1Probe(form).SeedInterludes(7);
  STEP(Press(form, QStringLiteral("Bt_egik_net")));
  QVERIFY(TForm1Probe(form).InterludeRunning());
  QWidget* panel = TForm1Probe(form).Panels()[TForm1Probe(form).InterludeIndex()];
  QCOMPARE(window.Voice.LastSaid(), Utterance(panel));
  // The guess screen's own lines lie beneath the panel and are not read with it.
  QVERIFY(!window.Voice.LastSaid().contains(QStringLiteral("Это слово")));
  // Only the calls after this point count. The end of the interlude must add the question and
  // nothing else, with no "stop" before it.
  const qsizetype before = window.Voice.Calls.size();
  STEP(EndInterlude(form));
  QCOMPARE(window.Voice.Calls.mid(before),
           QStringList{QStringLiteral("say А можно я задам ещё один вопрос? Он мяукает?")});
}

void TVoiceTest::typedTextsAreSaidAsStored() {
  // Cut to 20 and 40 characters, and "?" for what Windows-1251 cannot hold (the snowman).
  TSpokenWindow window;
  TForm1& form = window.Start();
  // The word is cut after 20 characters: "Снеговик" is 8, the replaced snowman the 9th, and " из
  // снега н" fills the rest. The cut falls inside "на", and the voice says the lone "н" because
  // that is what was stored.
  STEP(Play(form, ToSdayus + QStringLiteral(", type:Снеговик☃ из снега на горке, Bt_sdayus_ok, "
                                            "Bt_neznayu_net, Bt_kosmonavt_da")));
  QCOMPARE(window.Voice.LastSaid(),
           QStringLiteral("Напиши, какой вопрос я должен задать, чтобы отличить слово, "
                          "Снеговик? из снега н, от слова, кот"));
  // The question is cut after 40 characters, at "до", and so loses its question mark; a comma
  // stands in its place in the spoken text. The spaces around "НЕТ" are dropped, but its capitals
  // stay.
  STEP(Play(form, QStringLiteral(", type:Он из снега и стоит во дворе всю зиму до весны?, "
                                 "Bt_pomogi_ok, type:  НЕТ  , Bt_slovo_2_ok")));
  QCOMPARE(window.Voice.LastSaid(),
           QStringLiteral("Спасибо! Ты мне очень помог! Значит, когда я задам вопрос: Он из снега "
                          "и стоит во дворе всю зиму до, и мне ответят 'да', то я скажу слово: "
                          "Снеговик? из снега н, а если мне ответят 'нет', то я скажу слово: "
                          "НЕТ. Всё верно?"));
}

// ОК on a box of spaces keeps the screen; the host says the screen again, with the line that
// tells what is missing.
void TVoiceTest::aBoxWithoutALetterIsAskedForAgainAloud() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, ToSdayus + QStringLiteral(", type:   , Bt_sdayus_ok")));
  QCOMPARE(window.Voice.LastSaid(),
           QStringLiteral("Не знаю! Сдаюсь! Ты выиграл! Говори, давай, какое слово ты задумал: "
                          "Напиши слово!"));
  STEP(Play(form, QStringLiteral("type:кошка, Bt_sdayus_ok, Bt_neznayu_net, Bt_kosmonavt_da, "
                                 "Bt_pomogi_ok")));
  QVERIFY2(window.Voice.LastSaid().endsWith(QStringLiteral("от слова, кот. Напиши вопрос!")),
           qPrintable(window.Voice.LastSaid()));
  STEP(Play(form, QStringLiteral("type:Оно мяукает?, Bt_pomogi_ok, Bt_slovo_2_ok")));
  QVERIFY2(window.Voice.LastSaid().startsWith(QStringLiteral("Напиши слово! А если")),
           qPrintable(window.Voice.LastSaid()));
}

void TVoiceTest::theFirstConnectionComesAfterTheFirstFrame() {
  // Watches the form for its first paint event. It is declared before the window, so it outlives
  // the form it filters.
  struct TPaintWatch : QObject {
    bool Painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) Painted = true;
      // False lets the event go on to the form, which still paints as usual.
      return false;
    }
  } watch;
  bool paintedBeforeConnect = false;
  TSpokenWindow window;
  // Runs at the moment the voice is told to connect and keeps what was true then. Looking at the
  // flag after Start would prove nothing, as the window has been painted by that time in any case.
  window.Voice.OnConnect = [&] { paintedBeforeConnect = watch.Painted; };
  // Installed through the hook that runs before the window is shown, so the first paint cannot be
  // missed.
  TForm1& form = window.Start([&](TForm1& built) { built.installEventFilter(&watch); });
  QVERIFY(paintedBeforeConnect);
  // The greeting is said once, right after the connection is asked for.
  QCOMPARE(window.Voice.Calls, (QStringList{QStringLiteral("connect"),
                                            QStringLiteral("say ") + Utterance(TForm1Probe(form).CurrentScreen())}));
}

void TVoiceTest::aNewScreenInterruptsTheOldOne() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, QStringLiteral("Bt_igra_da, Bt_zagadal_net")));
  // Each screen's text follows the last one at once: Say interrupts, nothing waits for the end.
  QCOMPARE(window.Voice.Said(),
           (QStringList{Utterance(TForm1Probe(form).Screen("GrBx_priglashenie")),
                        QStringLiteral("Загадай любое слово. Загадал?"),
                        QStringLiteral("Давай, загадывай! Я подожду. Ну, что, загадал?")}));
  // A stop before each new line would also silence the old one, but the host leaves that to Say,
  // and the record has to show it.
  QVERIFY(!window.Voice.Calls.contains(QStringLiteral("stop")));
}

void TVoiceTest::aClickOnTheHostOrF2SaysTheScreenAgain_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("action");  // F2, or the picture clicked
  QTest::addColumn<QString>("again");   // "screen", "panel" or "" for nothing
  // An empty `steps` stays on the greeting. The rows cover both ways of asking on a screen, and
  // the places where a click must not repeat anything.
  QTest::newRow("greeting, picture") << "" << "Img_privet" << "screen";
  QTest::newRow("greeting, F2") << "" << "F2" << "screen";
  QTest::newRow("question, picture") << ToEgik + ", Bt_egik_net, timer" << "Img_vopros" << "screen";
  QTest::newRow("give up, F2") << ToSdayus << "F2" << "screen";
  QTest::newRow("interlude, F2") << ToEgik + ", Bt_egik_net" << "F2" << "panel";
  // A click on an interlude lands on its panel, which does nothing with it.
  QTest::newRow("interlude, its picture") << ToEgik + ", Bt_egik_net" << "panel picture" << "";
  QTest::newRow("greeting, a label") << "" << "Label4" << "";
}

void TVoiceTest::aClickOnTheHostOrF2SaysTheScreenAgain() {
  QFETCH(QString, steps);
  QFETCH(QString, action);
  QFETCH(QString, again);
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, steps));
  // Null unless an interlude is up; the rows that expect "panel" or click its picture all leave
  // one running.
  QWidget* panel = TForm1Probe(form).InterludeRunning() ? TForm1Probe(form).Panels()[TForm1Probe(form).InterludeIndex()] : nullptr;
  // Worked out before the action and left empty for the rows that expect silence, so the final
  // comparison serves both kinds.
  QStringList expected;
  if (again == QLatin1String("screen")) expected << QStringLiteral("say ") + Utterance(TForm1Probe(form).CurrentScreen());
  if (again == QLatin1String("panel")) expected << QStringLiteral("say ") + Utterance(panel);
  const qsizetype before = window.Voice.Calls.size();
  if (action == QLatin1String("F2")) {
    Key(form, Qt::Key_F2);
  } else {
    // No widget is called "panel picture", so for that row this is the null point until the block
    // below replaces it.
    QPoint at = CentreOf(form, qPrintable(action));
    if (action == QLatin1String("panel picture")) {
      QVERIFY(panel);
      QWidget* image = panel->findChild<TImage*>();
      QVERIFY(image);
      at = image->mapTo(&form, image->rect().center());
    }
    // The click goes to the window and not to a chosen widget, so Qt itself finds what lies on top
    // at that point. That is what shows a panel keeping clicks from the picture.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }
  QCOMPARE(window.Voice.Calls.mid(before), expected);
}

void TVoiceTest::f4TurnsTheVoiceOffAndOnAndTheChoiceOutlivesARestart() {
  TSpokenWindow window;
  TForm1& first = window.Start();
  QCOMPARE(first.windowTitle(), QStringLiteral("Кубырка"));
  Key(first, Qt::Key_F4);
  // Its last words say how to hear it again, and the title shows it is off.
  QCOMPARE(window.Voice.Calls.value(window.Voice.Calls.size() - 1),
           QStringLiteral("say Я буду молчать. Нажми эф четыре, и я снова заговорю."));
  QCOMPARE(first.windowTitle(), QStringLiteral("Кубырка — без голоса"));
  QVERIFY2(window.SettingsText().contains(QStringLiteral("[voice]\nenabled=false")),
           qPrintable(window.SettingsText()));

  window.Stop();
  window.Voice.Calls.clear();
  TForm1& second = window.Start();
  STEP(Play(second, QStringLiteral("Bt_igra_da, key:F2, key:Tab")));
  QCOMPARE(window.Voice.Calls, QStringList());  // off: not even a connection
  QCOMPARE(second.windowTitle(), QStringLiteral("Кубырка — без голоса"));
  Key(second, Qt::Key_F4);
  QCOMPARE(window.Voice.Calls,
           (QStringList{QStringLiteral("connect"), QStringLiteral("say Я буду говорить.")}));
  // Back on, the host says where the child is.
  window.Voice.SaysToTheEnd();
  QCOMPARE(window.Voice.Calls.value(2),
           QStringLiteral("say ") + Utterance(TForm1Probe(second).Screen("GrBx_zagadal_1")));
  QCOMPARE(second.windowTitle(), QStringLiteral("Кубырка"));
  QVERIFY(window.SettingsText().contains(QStringLiteral("enabled=true")));

  window.Stop();
  window.Voice.Calls.clear();
  TForm1& third = window.Start();
  QCOMPARE(window.Voice.Calls, (QStringList{QStringLiteral("connect"),
                                            QStringLiteral("say ") +
                                                Utterance(TForm1Probe(third).Screen("GrBx_priglashenie"))}));
}

void TVoiceTest::aScreenReaderSpeaksInsteadOfTheHost() {
  TSpokenWindow window;
  window.Idle = {.NameButtonsMs = 50, .AskAgainMs = 100};
  TForm1& form = window.Start();
  window.Voice.SaysToTheEnd();
  // The screen reader starts mid-line: the host stops, and says nothing of its own while it runs:
  // no screen, no button's word, no naming of the buttons, no asking again.
  const qsizetype before = window.Voice.Calls.size();
  window.Host->SetScreenReader(true);
  QCOMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("stop")});
  STEP(Play(form, QStringLiteral("Bt_igra_da, key:F2, key:Tab, key:Tab")));
  QTest::qWait(300);
  QCOMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("stop")});
  QVERIFY(!form.findChild<TButtonLight*>());
  // It ends: the host says the screen shown.
  window.Host->SetScreenReader(false);
  QCOMPARE(window.Voice.Calls.mid(before + 1),
           QStringList{QStringLiteral("say ") + Utterance(TForm1Probe(form).CurrentScreen())});
}

void TVoiceTest::anInterludeLastsUntilAScreenReaderCanHaveReadIt() {
  // The longest panel: it takes longer to read at the normal rate than the interlude lasts.
  const int parashut = int(std::find_if(InterludeNames.begin(), InterludeNames.end(),
                                        [](const char* name) {
                                          return std::string_view(name) == "GrBx_K_Parashut";
                                        }) -
                           InterludeNames.begin());
  std::uint32_t seed = 0;
  for (;; ++seed) {
    std::mt19937 drawn(seed);
    if (std::uniform_int_distribution<int>(0, TForm1::InterludeCount - 1)(drawn) == parashut) break;
  }
  for (const bool reader : {false, true}) {
    TSpokenWindow window;
    TForm1& form = window.Start();
    window.Host->SetScreenReader(reader);
    TForm1Probe probe(form);
    probe.SeedInterludes(seed);
    STEP(RejectFirstGuess(form));
    QCOMPARE(probe.InterludeIndex(), parashut);
    const int spoken = int(SpokenSeconds(Utterance(probe.Panels()[parashut])) * 1000);
    QVERIFY2(spoken > TForm1::InterludeMs, qPrintable(QString::number(spoken)));
    const int remaining = probe.Timer1().Remaining();
    if (reader) {
      QVERIFY2(remaining > spoken && remaining <= spoken + 1500, qPrintable(QString::number(remaining)));
    } else {
      QVERIFY2(remaining <= TForm1::InterludeMs, qPrintable(QString::number(remaining)));
    }
    // The next interlude counts its own time again.
    STEP(EndInterlude(form));
    QCOMPARE(probe.Timer1().Interval(), TForm1::InterludeMs);
  }
}

void TVoiceTest::voiceSettingsAreReadWithDefaults_data() {
  QTest::addColumn<QByteArray>("file");  // null: no file
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<double>("rate");
  QTest::addColumn<double>("pitch");
  QTest::addColumn<QString>("name");
  // Taken from the program's own constants, so changing a default does not break these rows.
  const double rate = TVoiceTuning::DefaultRate, pitch = TVoiceTuning::DefaultPitch;
  QTest::newRow("no file") << QByteArray() << true << rate << pitch << QString();
  QTest::newRow("all given")
      << QByteArray("[voice]\nenabled=false\nrate=0.5\npitch=-0.25\nname=Russian+Anika\n")
      << false << 0.5 << -0.25 << "Russian+Anika";
  // A number outside -1 to 1 is brought to the nearer end and not replaced by the default: 3
  // becomes 1.0 and -7 becomes -1.0.
  QTest::newRow("out of range") << QByteArray("[voice]\nrate=3\npitch=-7\n") << true << 1.0 << -1.0
                                << QString();
  // Values that cannot be used fall back one by one to their defaults. "nan" is the special case,
  // since Qt can convert it to a double without an error, yet no range check by comparison alone
  // would bring it to an end of the range.
  QTest::newRow("unreadable values")
      << QByteArray("[voice]\nenabled=maybe\nrate=fast\npitch=nan\n") << true << rate << pitch
      << QString();
  QTest::newRow("other sections only") << QByteArray("[window]\nscale=2\n") << true << rate << pitch
                                       << QString();
  // The length is given because the data holds zero bytes, at which a QByteArray made from a plain
  // C string would end.
  QTest::newRow("not a settings file")
      << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[voice]\nenabled=false\n", 36) << true << rate
      << pitch << QString();
}

void TVoiceTest::voiceSettingsAreReadWithDefaults() {
  QFETCH(QByteArray, file);
  QFETCH(bool, enabled);
  QFETCH(double, rate);
  QFETCH(double, pitch);
  QFETCH(QString, name);
  // Not started: it is here for its constructor, which writes the file and points the
  // configuration folder at it before the settings are opened.
  TSpokenWindow window(OneNode, file);
  std::unique_ptr<QSettings> settings = OpenSettings();
  const TVoiceSettings read = ReadVoiceSettings(*settings);
  QCOMPARE(read.Enabled, enabled);
  QCOMPARE(read.Tuning.Rate, rate);
  QCOMPARE(read.Tuning.Pitch, pitch);
  QCOMPARE(read.Tuning.Name, name);
}

void TVoiceTest::aButtonSaysItsWordWhenThePointerRestsOnIt() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  window.Voice.SaysToTheEnd();  // the greeting: the host is silent now
  // Taken after the greeting has ended, so the word is due once the pointer has rested and does
  // not have to wait for a line.
  const qsizetype before = window.Voice.Calls.size();
  QTest::mouseMove(form.windowHandle(), CentreOf(form, "Bt_igra_net"));
  QTRY_COMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("say нет")});
  // Resting on it longer, or moving on it, says nothing more.
  QTest::mouseMove(form.windowHandle(), CentreOf(form, "Bt_igra_net") + QPoint(3, 1));
  // Twice the resting time, so a repeated word would have been recorded by now.
  QTest::qWait(2 * THostVoice::HoverMs);
  QCOMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("say нет")});
  QTest::mouseMove(form.windowHandle(), CentreOf(form, "Bt_igra_da"));
  QTRY_COMPARE(window.Voice.LastSaid(), QStringLiteral("да"));
}

void TVoiceTest::aScreenUnderARestingPointerSaysNoButtonWord() {
  // "Д А" of GrBx_zagadyvaj and of GrBx_egik overlap: the second comes up under the pointer.
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, QStringLiteral("Bt_igra_da, Bt_zagadal_net")));
  // A point given in the first screen's coordinates that lies on both buttons. The two childAt
  // checks prove it, so a change of layout fails there and does not make the test pass for the
  // wrong reason.
  const QPoint both = form.findChild<QWidget*>(QStringLiteral("GrBx_zagadyvaj"))->mapTo(&form, QPoint(200, 330));
  QCOMPARE(form.childAt(both)->objectName(), QStringLiteral("Bt_zagadyvaj_da"));
  window.Voice.SaysToTheEnd();
  QTest::mouseMove(form.windowHandle(), both);
  QTRY_COMPARE(window.Voice.LastSaid(), QStringLiteral("да"));
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, both);
  QCoreApplication::processEvents();
  QCOMPARE(ShownScreen(form), QStringLiteral("GrBx_egik"));
  QCOMPARE(form.childAt(both)->objectName(), QStringLiteral("Bt_egik_da"));
  // The pointer has not moved since the click; only the button beneath it has changed. Long enough
  // for a word to come if that counted as resting on a button.
  QTest::qWait(2 * THostVoice::HoverMs);
  QCOMPARE(window.Voice.LastSaid(), Utterance(TForm1Probe(form).CurrentScreen()));
}

void TVoiceTest::aButtonSaysItsWordWhenTabBringsTheFocus() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  // The greeting gave its "Д А" the focus itself, which said no word.
  QCOMPARE(window.Voice.Said(), QStringList{Utterance(TForm1Probe(form).CurrentScreen())});
  // The greeting has not been reported as ended, so the word comes at once and cuts the line. A
  // word asked for by the pointer would wait.
  Key(form, Qt::Key_Tab);
  QCOMPARE(window.Voice.LastSaid(), QStringLiteral("нет"));
  Key(form, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(window.Voice.LastSaid(), QStringLiteral("да"));
  // On this screen the text box takes the focus, which says nothing; the next Tab reaches the "ОК"
  // button, whose word is "хорошо".
  STEP(Play(form, ToSdayus));
  QCOMPARE(window.Voice.LastSaid(), Utterance(TForm1Probe(form).CurrentScreen()));  // the text box has it
  Key(form, Qt::Key_Tab);
  QCOMPARE(window.Voice.LastSaid(), QStringLiteral("хорошо"));
}

void TVoiceTest::aRestingPointersWordWaitsForTheLine_data() {
  // Steps after the greeting's line was given: "speaking", "ready" and "silent" are what the
  // voice reports; "rest:NAME" brings the pointer to a button and rests there; "away" takes it
  // off; "tab" presses Tab; "quiet" checks that nothing has been said since the greeting.
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QStringList>("calls");  // after the greeting's
  const QStringList no{QStringLiteral("say нет")};
  // The word is owed the same in most rows; what differs is when it may come. A line counts as
  // ended only when Ready follows Speaking.
  QTest::newRow("host silent: at once") << "speaking, ready, rest:Bt_igra_net" << no;
  QTest::newRow("line being said: after it")
      << "speaking, rest:Bt_igra_net, quiet, ready" << no;
  QTest::newRow("line not begun yet: after it")
      << "rest:Bt_igra_net, quiet, speaking, ready" << no;
  // The first "ready" comes before any "speaking", so it belongs to something said earlier. Taking
  // it for the end of the greeting would let the word cut the line off.
  QTest::newRow("an older text's end does not end the line")
      << "ready, rest:Bt_igra_net, quiet, speaking, ready" << no;
  QTest::newRow("pointer gone before the end: nothing")
      << "speaking, rest:Bt_igra_net, away, ready" << QStringList();
  QTest::newRow("Tab cuts the line") << "speaking, tab" << no;
  // A voice that reports Silent will not report the end of its line, so a word still held back for
  // that would never be said.
  QTest::newRow("a failed voice keeps nothing waiting")
      << "speaking, silent, rest:Bt_igra_net" << no;
}

void TVoiceTest::aRestingPointersWordWaitsForTheLine() {
  QFETCH(QString, steps);
  QFETCH(QStringList, calls);
  TSpokenWindow window;
  TForm1& form = window.Start();
  // The greeting has already been given to the voice, though no state has been reported for it
  // yet.
  const qsizetype before = window.Voice.Calls.size();
  for (const QString& part : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString step = part.trimmed();
    if (step == QLatin1String("speaking")) window.Voice.Report(TVoice::TState::Speaking);
    if (step == QLatin1String("ready")) window.Voice.Report(TVoice::TState::Ready);
    if (step == QLatin1String("silent")) window.Voice.Report(TVoice::TState::Silent);
    if (step == QLatin1String("tab")) Key(form, Qt::Key_Tab);
    // Placed after a rest, which has waited out the resting time, so it shows that the word is
    // held back by the line and not merely by the timer.
    if (step == QLatin1String("quiet")) QCOMPARE(window.Voice.Calls.mid(before), QStringList());
    if (step == QLatin1String("away")) QTest::mouseMove(form.windowHandle(), QPoint(2, 2));
    if (step.startsWith(QLatin1String("rest:"))) {
      // From off the button: a pointer left where the last window had it would not move.
      QTest::mouseMove(form.windowHandle(), QPoint(2, 2));
      QTest::mouseMove(form.windowHandle(), CentreOf(form, qPrintable(step.mid(5))));
      // The pause is part of the step: without it "away" could move the pointer off before the
      // rest had counted, and its row would pass without testing the waiting word.
      QTest::qWait(2 * THostVoice::HoverMs);
    }
  }
  QCOMPARE(window.Voice.Calls.mid(before), calls);
}

namespace {

// Where every widget of the window lies, by name.
QMap<QString, QRect> Places(TForm1& form) {
  QMap<QString, QRect> places;
  // Lights are left out because they come and go with the naming, which would make two maps differ
  // though no other widget had moved. Widgets that share a name share one entry, where the last
  // one found stands.
  for (QWidget* widget : form.findChildren<QWidget*>())
    if (!qobject_cast<TButtonLight*>(widget))
      places[widget->objectName()] = QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
  return places;
}

// The names of the buttons lit now, joined by spaces, or an empty string. Comparing it with one
// name therefore also proves that no second button is lit and that the light lies exactly on its
// button.
QString LitButtons(TForm1& form) {
  QStringList lit;
  for (TButtonLight* light : form.findChildren<TButtonLight*>()) {
    if (!light->isVisible()) continue;
    QWidget* button = light->Button();
    lit << button->objectName();
    // A widget's geometry is relative to its parent, so equal rectangles mean the same place only
    // when the parents are the same too.
    if (light->geometry() != button->geometry() || button->parentWidget() != light->parentWidget())
      lit << QStringLiteral("(misplaced)");
  }
  return lit.join(QLatin1Char(' '));
}

}  // namespace

void TVoiceTest::theHostNamesTheButtonsOnceTheLineIsSaid_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("yes");
  QTest::addColumn<QString>("no");
  QTest::newRow("greeting") << "" << "Bt_igra_da" << "Bt_igra_net";
  // "да" is named first wherever it stands, so the order does not come from the buttons' places.
  QTest::newRow("made up, ДА on the right")
      << ToSdayus + ", type:кошка, Bt_sdayus_ok" << "Bt_neznayu_da" << "Bt_neznayu_net";
  QTest::newRow("thank you, buttons in a frame")
      << ToProverka + ", Bt_proverka_da" << "Bt_spasibo_da" << "Bt_spasibo_net";
}

void TVoiceTest::theHostNamesTheButtonsOnceTheLineIsSaid() {
  QFETCH(QString, steps);
  QFETCH(QString, yes);
  QFETCH(QString, no);
  TSpokenWindow window;
  // Set before Start, which passes the times to the host. The wait for an idle screen keeps its
  // long default, so a repeated line cannot mix with the names.
  window.Idle.NameButtonsMs = 50;
  TForm1& form = window.Start();
  STEP(Play(form, steps));
  auto* yesButton = form.findChild<QWidget*>(yes);
  QVERIFY(yesButton);
  // What is drawn where the button lies, the light above it included.
  const auto look = [&] {
    // The parent is drawn and not the button, because the light is a sibling lying over the button
    // and would be missing from a picture of the button alone.
    return yesButton->parentWidget()->grab(yesButton->geometry()).toImage();
  };
  // Both records are made before the line is reported as ended, so naming cannot have begun yet.
  const QImage unlit = look();
  const QMap<QString, QRect> places = Places(form);
  window.Voice.SaysToTheEnd();
  qsizetype before = window.Voice.Calls.size();
  // Only "да?" may be there: the second name waits until the voice reports the end of the first,
  // which this test brings about by hand. That gives time to look at the light in between.
  QTRY_COMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("say да?")});
  QCOMPARE(LitButtons(form), yes);
  QVERIFY2(look() != unlit, "the light does not show");
  // Screen readers see the button, not the light on it.
  QAccessibleInterface* container =
      QAccessible::queryAccessibleInterface(yesButton->parentWidget());
  for (int i = 0; i < container->childCount(); ++i)
    QVERIFY(!qobject_cast<TButtonLight*>(container->child(i)->object()));
  // The end of "да?" brings "нет?" at once, with no idle time in between, and the light moves with
  // it.
  window.Voice.SaysToTheEnd();
  QCOMPARE(window.Voice.Calls.mid(before),
           (QStringList{QStringLiteral("say да?"), QStringLiteral("say нет?")}));
  QCOMPARE(LitButtons(form), no);
  window.Voice.SaysToTheEnd();
  QCOMPARE(LitButtons(form), QString());
  // The picture has to match the one from before the naming exactly, so the light leaves no trace
  // when it goes out.
  QCOMPARE(look(), unlit);
  // Lit or not, nothing moved; and the buttons are named once per screen.
  QCOMPARE(Places(form), places);
  // Four times the shortened wait, so a second round of names would have started.
  QTest::qWait(200);
  QCOMPARE(window.Voice.Calls.mid(before).size(), 2);
  // F2 says the screen again, and the names follow it again.
  Key(form, Qt::Key_F2);
  QCOMPARE(window.Voice.LastSaid(), Utterance(TForm1Probe(form).CurrentScreen()));
  // The end of the repeated line starts the wait again, just as the first one did.
  window.Voice.SaysToTheEnd();
  before = window.Voice.Calls.size();
  QTRY_COMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("say да?")});
  QCOMPARE(LitButtons(form), yes);
  // A new screen puts the light out at once.
  STEP(Press(form, yes));
  QCOMPARE(LitButtons(form), QString());
}

void TVoiceTest::theHostNamesNoButtons_data() {
  // Steps as in Play, and "said" for the voice saying its text to the end.
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QByteArray>("settings");
  QTest::newRow("voice off") << "" << QByteArray("[voice]\nenabled=false\n");
  // No end is reported, so the wait for naming never starts, however long the screen stays.
  QTest::newRow("line not said to its end") << "" << QByteArray();
  QTest::newRow("an interlude") << ToEgik + ", Bt_egik_net, said" << QByteArray();
  QTest::newRow("a text box and ОК") << ToSdayus + ", said" << QByteArray();
  QTest::newRow("the help shown") << "said, key:F1" << QByteArray();
  // The second "said" ends the farewell words spoken on F4. Their end must not be taken for the
  // end of a screen's line.
  QTest::newRow("turned off by F4") << "said, key:F4, said" << QByteArray();
}

void TVoiceTest::theHostNamesNoButtons() {
  QFETCH(QString, steps);
  QFETCH(QByteArray, settings);
  TSpokenWindow window(OneNode, settings);
  window.Idle.NameButtonsMs = 50;
  TForm1& form = window.Start();
  // The steps are played one at a time, so that "said", which Play is not given, can stand
  // anywhere among them.
  for (const QString& part : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString step = part.trimmed();
    if (step == QLatin1String("said")) {
      window.Voice.SaysToTheEnd();
    } else {
      STEP(Play(form, step));
    }
  }
  QTest::qWait(300);
  // Naming begins with "да?", so its absence shows that no button was named.
  QVERIFY(!window.Voice.Said().contains(QStringLiteral("да?")));
  QCOMPARE(LitButtons(form), QString());
}

void TVoiceTest::anIdleScreenIsSaidOnceMore_data() {
  QTest::addColumn<QString>("steps");
  QTest::addColumn<int>("times");  // how often the screen or panel shown is said in all
  QTest::addColumn<QByteArray>("settings");
  // Two in all: once when the screen comes up and once more when nobody answers.
  QTest::newRow("greeting") << "" << 2 << QByteArray();
  QTest::newRow("question") << ToEgik + ", Bt_egik_net, timer" << 2 << QByteArray();
  QTest::newRow("an interlude") << ToEgik + ", Bt_egik_net" << 1 << QByteArray();
  QTest::newRow("under the help") << "key:F1" << 1 << QByteArray();
  // The screen is still the one shown, but it is not said even on arrival.
  QTest::newRow("voice off") << "" << 0 << QByteArray("[voice]\nenabled=false\n");
  // The one saying is the greeting before F4; the farewell is another text and is not counted.
  QTest::newRow("turned off by F4") << "key:F4" << 1 << QByteArray();
}

void TVoiceTest::anIdleScreenIsSaidOnceMore() {
  QFETCH(QString, steps);
  QFETCH(int, times);
  QFETCH(QByteArray, settings);
  TSpokenWindow window(OneNode, settings);
  window.Idle.AskAgainMs = 100;
  TForm1& form = window.Start();
  STEP(Play(form, steps));
  // Six times the shortened wait, so a screen repeated after every wait would be said more than
  // twice. No end of a line is reported here, so asking again does not depend on one.
  QTest::qWait(600);
  QCOMPARE(window.Voice.Said().count(window.Host->ShownUtterance()), times);
}

// Full screen makes the window anew: a click there still tells the host the child is busy, so
// it does not ask again.
void TVoiceTest::clicksInFullScreenKeepTheHostFromAskingAgain() {
  TSpokenWindow window;
  window.Idle.AskAgainMs = 400;
  TForm1& form = window.Start(
      [](TForm1& built) { built.SetScales(1.0, [](QSize, double) { return 2.0; }); });
  window.Voice.SaysToTheEnd();
  STEP(Play(form, QStringLiteral("key:F11")));
  QTRY_VERIFY(form.isFullScreen());
  QCOMPARE(form.devicePixelRatio(), 2.0);
  for (int click = 0; click < 10; ++click) {
    // On the window's own colour beside the game, where a click presses nothing.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::qWait(100);
  }
  QCOMPARE(window.Voice.Said().count(window.Host->ShownUtterance()), 1);
}

void TVoiceTest::theHelpStopsTheVoiceAndKeepsItQuiet() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, ToEgik + QStringLiteral(", Bt_egik_net")));
  qsizetype before = window.Voice.Calls.size();
  // The help is not read; F2, Tab and the interlude's end beneath it say nothing.
  STEP(Play(form, QStringLiteral("key:F1, key:F2, key:Tab, timer")));
  // The one "stop" comes from the help opening over the interlude. The question that replaces the
  // interlude beneath it must wait.
  QCOMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("stop")});
  // Once it hides, the question that came up beneath it is said.
  before = window.Voice.Calls.size();
  Key(form, Qt::Key_Escape);
  QCOMPARE(window.Voice.Calls.mid(before),
           QStringList{QStringLiteral("say А можно я задам ещё один вопрос? Он мяукает?")});
  // Over a screen that stayed, hiding the help says nothing.
  before = window.Voice.Calls.size();
  // Shown and hidden over the same question, the help adds only its own "stop". The line it cut
  // short is not said again.
  STEP(Play(form, QStringLiteral("key:F1, key:Esc")));
  QCOMPARE(window.Voice.Calls.mid(before), QStringList{QStringLiteral("stop")});
}

void TVoiceTest::closingTheWindowStopsTheVoice() {
  TSpokenWindow window;
  TForm1& form = window.Start();
  STEP(Play(form, QStringLiteral("Bt_igra_da")));
  form.close();
  // Checked while the host still exists, so it is the closing of the window that silences the
  // voice and not the host's destruction.
  QCOMPARE(window.Voice.Calls.value(window.Voice.Calls.size() - 1), QStringLiteral("stop"));
}

void TVoiceTest::noCallReachesTheVoiceWhileItIsOff() {
  TSpokenWindow window(OneNode, QByteArray("[voice]\nenabled=false\n"));
  TForm1& form = window.Start();
  QTest::mouseMove(form.windowHandle(), CentreOf(form, "Bt_igra_net"));
  QTest::qWait(2 * THostVoice::HoverMs);
  // Goes through what makes the voice speak or stop in the other tests: focus, F2, new screens, an
  // interlude, and the help shown and hidden.
  STEP(Play(form, QStringLiteral("key:Tab, key:Tab, key:F2, ") + ToEgik +
                      QStringLiteral(", Bt_egik_net, key:F1, timer, key:Esc, key:F2")));
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, CentreOf(form, "Img_vopros"));
  form.close();
  // The host is destroyed before the comparison, so a call made on its way out would be caught
  // too. The list must lack even a "connect".
  window.Stop();
  QCOMPARE(window.Voice.Calls, QStringList());
}

void TVoiceTest::everySpellingIsUsedByAFixedText() {
  // A spelling that no fixed text needs any more is a stale row of the table.
  TWindowFixture fixture;
  TForm1& form = fixture.Start();
  std::vector<QWidget*> shown(TForm1Probe(form).Screens().begin(), TForm1Probe(form).Screens().end());
  shown.insert(shown.end(), TForm1Probe(form).Panels().begin(), TForm1Probe(form).Panels().end());
  QStringList fixed{QString::fromUtf8(VoiceOnWords), QString::fromUtf8(VoiceOffWords)};
  for (QWidget* widget : shown)
    for (const TSpokenLine& line : ShownLines(widget))
      if (!line.Changing) fixed << line.Text;
  for (const TVoiceSpelling& spelling : VoiceSpellings()) {
    const QString word = QString::fromUtf8(spelling.Shown);
    bool used = false;
    for (const QString& text : fixed)
      used = used || (text.contains(word) && ForTheVoice(text).contains(QString::fromUtf8(spelling.Spoken)));
    QVERIFY2(used, spelling.Shown);
  }
}

KUBYRKA_TEST_MAIN(TVoiceTest)
#include "voice_test.moc"

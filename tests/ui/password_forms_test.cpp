// The play-by-e-mail password dialogs: typing, confirming, leaving them, and
// what leaving them or a wrong password does to the start of the program.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/records/build_profile.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/passwords.h"
#include "conduct/startup.h"
#include "platform/file_dialogs.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/announce.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/password_forms.h"

#include <QTextBoundaryFinder>

namespace talvar {
namespace {

namespace fs = std::filesystem;
using platform::ScopedModalHook;
using ui::TCheckPasswordForm;
using ui::TMarengard;
using ui::TSetPasswordForm;
using ui::CountedPassword;
using ui::VisibleCharacters;

// What the player types and presses. A press of "OK" that leaves the dialog
// open is followed by "Cancel".
struct Typing {
    const char* password;
    const char* confirm;  // nullptr in the check dialog
    bool ok;              // false: "Cancel" at once
};

int Answer(QDialog& d, const Typing& t) {
    if (auto* s = dynamic_cast<TSetPasswordForm*>(&d)) {
        s->PasswordTxt->setText(t.password);
        s->ConfirmTxt->setText(t.confirm ? t.confirm : "");
        if (t.ok) s->SetPasswordBtn->OnClick();
        if (d.result() != platform::mrOk) s->CancelBtn->OnClick();
    } else if (auto* c = dynamic_cast<TCheckPasswordForm*>(&d)) {
        c->PasswordTxt->setText(t.password);
        if (t.ok) c->ElGraphicButton1->OnClick();
        if (d.result() != platform::mrOk) c->CancelBtn->OnClick();
    }
    return d.result();
}

TEST(PasswordDialogs, OkClosesOnlyOnAConfirmedOrTypedPasswordAndCancelGivesNothing) {
    struct Case {
        bool set;
        Typing typing;
        const char* returned;
    };
    const Case cases[] = {
        {true, {"Soult", "Soult", true}, "Soult"},
        {true, {"Soult", "soult", true}, ""},   // the confirmation differs: stays open
        {true, {"", "", true}, ""},             // nothing typed: stays open
        {true, {"Soult", "Soult", false}, ""},  // left
        {true, {"Austerlitz!", "Austerlitz!", true}, "Austerlit"},  // ten fit, nine count
        {false, {"Austerlitz", nullptr, true}, "Austerlit"},
        {false, {"Soult", nullptr, true}, "Soult"},
        {false, {"", nullptr, true}, ""},
        {false, {"Soult", nullptr, false}, ""},
        // An accented letter typed as a letter and its accent is the one
        // character the player sees.
        {false, {"Se\xcc\x81gur", nullptr, true}, "S\xc3\xa9gur"},
        {true, {"Se\xcc\x81gur", "Se\xcc\x81gur", true}, "S\xc3\xa9gur"},
    };
    TMarengard w(Profile());
    for (const Case& c : cases) {
        ScopedModalHook hook([&](QDialog& d) { return Answer(d, c.typing); });
        const std::string got = c.set ? w.AskNewPassword(1) : w.AskPassword(2).counted;
        EXPECT_EQ(got, c.returned) << c.set << " " << c.typing.password;
    }
}

TEST(PasswordDialogs, TypedCharactersAreMaskedAndBothButtonsSitInsideTheForm) {
    TSetPasswordForm set(1);
    TCheckPasswordForm check(2);
    EXPECT_EQ(set.size(), QSize(242, 175));
    EXPECT_EQ(check.size(), QSize(242, 175));
    EXPECT_TRUE(set.windowFlags() & Qt::FramelessWindowHint);
    for (QLineEdit* e : {set.PasswordTxt, set.ConfirmTxt, check.PasswordTxt}) {
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        // Ten characters fit, counted as the player sees them (the typing
        // tests below).
        EXPECT_NE(e->validator(), nullptr);
    }
    const QRect form(0, 0, 242, 175);
    for (auto [ok, cancel] : {std::pair{set.SetPasswordBtn, set.CancelBtn},
                              std::pair{check.ElGraphicButton1, check.CancelBtn}}) {
        EXPECT_TRUE(form.contains(ok->geometry()));
        EXPECT_TRUE(form.contains(cancel->geometry()));
        EXPECT_FALSE(ok->geometry().intersects(cancel->geometry()));
        EXPECT_EQ(ok->Caption().toStdString(), "OK");
        EXPECT_EQ(cancel->Caption().toStdString(), "Cancel");
    }
    EXPECT_EQ(set.SdLabel->Text().toStdString(), "French");
    EXPECT_EQ(check.SdLabel->Text().toStdString(), "Coalition");
    // Both say how many characters count, inside the form and clear of the
    // other controls.
    for (platform::LabelEffect* note : {set.CountLabel, check.CountLabel})
        EXPECT_EQ(note->Text().toStdString(), "Only the first 9 characters count.");
    set.show();
    check.show();
    test::ExpectControlsFitApart(&set, "password_set");
    test::ExpectControlsFitApart(&check, "password_check");
}


// --- Characters as the player sees them ----------------------------------

QString Utf8(const char* s) { return QString::fromUtf8(s); }

const char* const kEAcute = "\xc3\xa9";          // one code point
const char* const kEAcuteApart = "e\xcc\x81";    // e and a combining acute
const char* const kTrumpet = "\xf0\x9f\x8e\xba";  // an emoji: two UTF-16 code units
const char* const kQTilde = "q\xcc\x83";         // no composed form exists

// How a keyboard or input method hands the characters over: each visible
// character whole, or each code point on its own (a letter, then its accent).
enum class Keys { Whole, CodePoints };

// Types `text` at the end of the entry as input-method commits.
void Type(QLineEdit* e, const QString& text, Keys keys) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = f.toNextBoundary(); end > 0; end = f.toNextBoundary()) {
        const QString character = text.mid(start, end - start);
        start = end;
        QStringList commits;
        if (keys == Keys::Whole) {
            commits << character;
        } else {
            for (char32_t cp : character.toUcs4()) commits << QString::fromUcs4(&cp, 1);
        }
        for (const QString& c : commits) {
            QInputMethodEvent ev;
            ev.setCommitString(c);
            QApplication::sendEvent(e, &ev);
        }
    }
}

TEST(PasswordCount, TheCountedPartIsTheFirstNineCharactersAsThePlayerSeesThem) {
    const QString e = Utf8(kEAcute), eApart = Utf8(kEAcuteApart), trumpet = Utf8(kTrumpet),
                  q = Utf8(kQTilde);
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"Soult", "Soult"},
        {"Austerlitz", "Austerlit"},
        {e.repeated(10), e.repeated(9)},
        {Utf8("Stra\xc3\x9f" "e12345"), Utf8("Stra\xc3\x9f" "e123")},
        {Utf8("\xe2\x82\xac\xe2\x82\xac" "12345678"), Utf8("\xe2\x82\xac\xe2\x82\xac" "1234567")},
        // Composed first, so a letter typed with its accent apart is the
        // same character; then cut by what the player sees.
        {eApart.repeated(10), e.repeated(9)},
        {trumpet.repeated(10), trumpet.repeated(9)},
        {q.repeated(10), q.repeated(9)},  // each one letter and its tilde
        {Utf8("Se\xcc\x81gur"), Utf8("S\xc3\xa9gur")},
    };
    for (const auto& [typed, counted] : cases) {
        EXPECT_EQ(CountedPassword(typed), counted) << typed.toStdString();
        EXPECT_LE(VisibleCharacters(CountedPassword(typed)), 9);
    }
    EXPECT_EQ(VisibleCharacters(q.repeated(9)), 9);
    EXPECT_EQ(VisibleCharacters(trumpet.repeated(9)), 9);
    EXPECT_EQ(VisibleCharacters(eApart.repeated(10)), 10);
}

// The entry holds ten characters as the player sees them, however they are
// typed: an eleventh letter is dropped, a longer paste is cut. (An accent
// typed apart after a dropped letter joins the tenth character, which does
// not count.)
TEST(PasswordCount, TheEntryHoldsTenCharactersHoweverTheyAreTyped) {
    struct Case {
        const char* name;
        QString typed;
        Keys keys;
    };
    const QString e = Utf8(kEAcute), eApart = Utf8(kEAcuteApart), trumpet = Utf8(kTrumpet),
                  q = Utf8(kQTilde);
    const Case cases[] = {
        {"eleven e-acute apart", eApart.repeated(11), Keys::CodePoints},
        {"eleven e-acute whole", e.repeated(11), Keys::Whole},
        {"eleven emoji", trumpet.repeated(11), Keys::Whole},
        {"eleven q-tilde", q.repeated(11), Keys::CodePoints},
        {"nine letters and two emoji", "Austerlit" + trumpet + trumpet, Keys::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCheckPasswordForm form(1);
        Type(form.PasswordTxt, c.typed, c.keys);
        const QString held = form.PasswordTxt->text();
        EXPECT_EQ(VisibleCharacters(held), 10);
        EXPECT_EQ(CountedPassword(held), CountedPassword(c.typed));
        EXPECT_EQ(VisibleCharacters(CountedPassword(held)), 9);
    }
    // Held composed: one mask for each accented letter, however typed.
    TSetPasswordForm form(1);
    Type(form.PasswordTxt, eApart.repeated(10), Keys::CodePoints);
    EXPECT_EQ(form.PasswordTxt->text(), e.repeated(10));
    form.PasswordTxt->setText("Austerlitz12");  // pasted
    EXPECT_EQ(form.PasswordTxt->text(), "Austerlitz");
}

using test::BuildName;

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.insert(e.path().lexically_relative(folder).string());
    return names;
}

class PasswordsAtStart : public ::testing::TestWithParam<BuildKind> {
protected:
    void SetUp() override { SetProfile(GetParam()); }
    void TearDown() override {
        ResetHooks();
        SetProfile(BuildKind::Standard);
    }
    // A game by e-mail whose file waits for the Coalition's replay, its
    // password already set.
    void WriteDuelForCoalition(const std::string& password) {
        data.WritePair("Talvar duel", [&](TGame& g, TMap&) {
            g.PBEM = true;
            g.ScenarioName.set("Talvar duel");
            g.ToSegment = kSegCoalitionReplay;
            g.CurSegment = kSegFrenchOrders;
            g.Sides[1].Control = g.Sides[2].Control = true;
            ASSERT_TRUE(StorePassword(g, kCoalition, password));
        });
    }
    QString DuelFile() const { return QString::fromStdString((data.path() / "Talvar duel.ADX").string()); }
    // The options dialog asks for a saved game the first time and is left
    // the next.
    static int LoadSavedGame(ui::TOptions& o, int& shown) {
        if (shown++ > 0) return platform::mrCancel;
        o.ScenBtn9Click();
        o.NextScenBtnClick();
        return o.result();
    }
    test::UiDataFolder data;
};

// A new game by e-mail: the French player sets the password, or leaves the
// dialog and the program ends with nothing written.
TEST_P(PasswordsAtStart, ANewGameBeginsWithTheFrenchPasswordAndEndsWhenItIsLeft) {
    for (const bool leave : {false, true}) {
        const std::set<std::string> before = FilesIn(data.path());
        int shown = 0;
        ScopedModalHook hook([&](QDialog& d) -> int {
            if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
                if (shown++ > 0) return platform::mrCancel;
                o->SetSideBtn2Click();
                o->SavedGameTxt->setText("Talvar duel");
                o->NextScenBtnClick();
                return o->result();
            }
            if (auto* s = dynamic_cast<TSetPasswordForm*>(&d)) {
                test::SaveArtifact(s->grab().toImage(),
                                   std::string("password_set_") + BuildName(GetParam()) + ".png");
                return Answer(d, {"Soult", "Soult", !leave});
            }
            return platform::mrOk;
        });
        TMarengard w(Profile());
        EXPECT_EQ(w.FormCreate(), !leave) << leave;
        if (!leave) {
            EXPECT_TRUE(PasswordMatches(*Game, 1, "Soult"));
            EXPECT_EQ(CurSide, 1);
            EXPECT_EQ(GameMode, kModeOrders);
            EXPECT_TRUE(w.ToolButtonVisible(ToolButton::EndOrders));
        } else {
            EXPECT_EQ(Game, nullptr);  // the campaign is gone with the program
            EXPECT_EQ(FilesIn(data.path()), before);
        }
    }
}

// A received file asks its stage's owner; a wrong password ends the program
// before anything is shown or written.
TEST_P(PasswordsAtStart, AReceivedFileAsksTheStageOwnerAndAWrongPasswordEndsTheProgram) {
    WriteDuelForCoalition("Kutuzov");
    for (const char* typed : {"Kutuzov", "Kutuzo"}) {
        const std::set<std::string> before = FilesIn(data.path());
        int shown = 0;
        ScopedModalHook hook([&](QDialog& d) -> int {
            if (auto* o = dynamic_cast<ui::TOptions*>(&d)) return LoadSavedGame(*o, shown);
            if (auto* c = dynamic_cast<TCheckPasswordForm*>(&d)) {
                EXPECT_EQ(c->SdLabel->Text().toStdString(), "Coalition");
                test::SaveArtifact(c->grab().toImage(), std::string("password_check_") +
                                                            BuildName(GetParam()) + ".png");
                return Answer(d, {typed, nullptr, true});
            }
            return platform::mrOk;
        });
        platform::ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) { return DuelFile(); });
        TMarengard w(Profile());
        const bool right = std::string(typed) == "Kutuzov";
        EXPECT_EQ(w.FormCreate(), right) << typed;
        if (right) {
            EXPECT_EQ(CurSide, 2);
            EXPECT_TRUE(w.ToolButtonVisible(ToolButton::Playback));
            EXPECT_FALSE(w.ToolButtonVisible(ToolButton::EndOrders));
        }
        EXPECT_EQ(FilesIn(data.path()), before) << typed;
    }
}

// The same visible password opens its game however its characters are typed,
// through the real files: set in the set dialog, stored in the pair that the
// other player receives, and given in the check dialog when the pair is
// opened. Every character of the counted nine must match.
TEST_P(PasswordsAtStart, TheSameVisiblePasswordOpensItsGameHoweverItIsTyped) {
    const QString e = Utf8(kEAcute), eApart = Utf8(kEAcuteApart), trumpet = Utf8(kTrumpet),
                  q = Utf8(kQTilde);
    struct Case {
        const char* name;
        QString set;
        Keys setKeys;
        bool earlier;  // stored as passwords were counted before
        QString check;
        Keys checkKeys;
        int counted;  // visible characters of the stored part
        bool opens;
    };
    const Case cases[] = {
        {"ten e-acute apart", eApart.repeated(10), Keys::CodePoints, false, eApart.repeated(10),
         Keys::CodePoints, 9, true},
        {"nine emoji", trumpet.repeated(9), Keys::Whole, false, trumpet.repeated(9), Keys::Whole, 9,
         true},
        {"nine q-tilde", q.repeated(9), Keys::CodePoints, false, q.repeated(9), Keys::CodePoints, 9,
         true},
        {"nine q-tilde checked with eight", q.repeated(9), Keys::CodePoints, false, q.repeated(8),
         Keys::CodePoints, 9, false},
        {"six e-acute set whole, checked apart", e.repeated(6), Keys::Whole, false,
         eApart.repeated(6), Keys::CodePoints, 6, true},
        {"nine e-acute set whole, checked apart", e.repeated(9), Keys::Whole, false,
         eApart.repeated(9), Keys::CodePoints, 9, true},
        {"nine e-acute set apart, checked whole", eApart.repeated(9), Keys::CodePoints, false,
         e.repeated(9), Keys::Whole, 9, true},
        {"the tenth character does not count", e.repeated(10), Keys::Whole, false,
         e.repeated(9) + "x", Keys::Whole, 9, true},
        {"stored before: ten e-acute apart", eApart.repeated(10), Keys::CodePoints, true,
         eApart.repeated(10), Keys::CodePoints, 5, true},
        {"stored before: Austerlitz", "Austerlitz", Keys::Whole, true, "Austerlitz", Keys::Whole, 9,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stored;
        if (c.earlier) {
            // The earlier entry held the text as the keyboard sent it.
            QString sent;
            if (c.setKeys == Keys::Whole) sent = c.set.normalized(QString::NormalizationForm_C);
            else sent = c.set.normalized(QString::NormalizationForm_D);
            stored = ui::EarlierCountedPassword(sent);
        } else {
            ScopedModalHook hook([&](QDialog& d) -> int {
                auto* s = dynamic_cast<TSetPasswordForm*>(&d);
                if (s == nullptr) return platform::mrCancel;
                Type(s->PasswordTxt, c.set, c.setKeys);
                Type(s->ConfirmTxt, c.set, c.setKeys);
                s->SetPasswordBtn->OnClick();
                return s->result();
            });
            TMarengard w(Profile());
            stored = w.AskNewPassword(kCoalition);
        }
        EXPECT_EQ(VisibleCharacters(QString::fromStdString(stored)), c.counted);
        WriteDuelForCoalition(stored);
        int shown = 0;
        ScopedModalHook hook([&](QDialog& d) -> int {
            if (auto* o = dynamic_cast<ui::TOptions*>(&d)) return LoadSavedGame(*o, shown);
            if (auto* k = dynamic_cast<TCheckPasswordForm*>(&d)) {
                Type(k->PasswordTxt, c.check, c.checkKeys);
                if (&c == &cases[0])
                    test::SaveArtifact(k->grab().toImage(), std::string("password_check_typed_") +
                                                                BuildName(GetParam()) + ".png");
                k->ElGraphicButton1->OnClick();
                return k->result();
            }
            return platform::mrOk;
        });
        platform::ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) { return DuelFile(); });
        TMarengard w(Profile());
        EXPECT_EQ(w.FormCreate(), c.opens);
        if (c.opens) {
            EXPECT_EQ(CurSide, kCoalition);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, PasswordsAtStart,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

}  // namespace
}  // namespace talvar

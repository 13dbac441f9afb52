// The play-by-e-mail password dialogs: typing, confirming, leaving them, and
// what leaving them or a wrong password does to the start of the program.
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

namespace talvar {
namespace {

namespace fs = std::filesystem;
using platform::ScopedModalHook;
using ui::TCheckPasswordForm;
using ui::TMarengard;
using ui::TSetPasswordForm;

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
        {true, {"Austerlitz!", "Austerlitz!", true}, "Austerlitz"},  // ten characters fit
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
        const std::string got = c.set ? w.AskNewPassword(1) : w.AskPassword(2);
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
        EXPECT_EQ(e->maxLength(), 10);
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
    data.WritePair("Talvar duel", [](TGame& g, TMap&) {
        g.PBEM = true;
        g.ScenarioName.set("Talvar duel");
        g.ToSegment = kSegCoalitionReplay;
        g.CurSegment = kSegFrenchOrders;
        g.Sides[1].Control = g.Sides[2].Control = true;
        ASSERT_TRUE(StorePassword(g, 2, "Kutuzov"));
    });
    for (const char* typed : {"Kutuzov", "Kutuzo"}) {
        const std::set<std::string> before = FilesIn(data.path());
        int shown = 0;
        ScopedModalHook hook([&](QDialog& d) -> int {
            if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
                if (shown++ > 0) return platform::mrCancel;
                o->ScenBtn9Click();
                o->NextScenBtnClick();
                return o->result();
            }
            if (auto* c = dynamic_cast<TCheckPasswordForm*>(&d)) {
                EXPECT_EQ(c->SdLabel->Text().toStdString(), "Coalition");
                test::SaveArtifact(c->grab().toImage(), std::string("password_check_") +
                                                            BuildName(GetParam()) + ".png");
                return Answer(d, {typed, nullptr, true});
            }
            return platform::mrOk;
        });
        platform::ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) {
            return QString::fromStdString((data.path() / "Talvar duel.ADX").string());
        });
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

INSTANTIATE_TEST_SUITE_P(Builds, PasswordsAtStart,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

}  // namespace
}  // namespace talvar

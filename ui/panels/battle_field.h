// The battle window: a pitched battle the player watches. It shows where the
// battle is, both commanders, each side's plan, intensity and bonus of the
// round, the terrain and cavalry effects, the divisions on the field as unit
// boxes (the viewing side below, the enemy above), the running text of the
// battle and the losses. "Begin Battle" starts the rounds, which then run by
// themselves, one step after another, with the window's timer leaving a
// pause after every firing division; "Battle Completed" closes the window.
#pragma once

#include <QImage>

#include <memory>
#include <optional>
#include <string>

#include "battle/battle_log.h"
#include "battle/rounds.h"
#include "engine/records/build_profile.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"
#include "ui/pictures/game_pictures.h"
#include "ui/window/game_timer.h"
#include "ui/pictures/unit_icons.h"

namespace talvar::ui {

// The window's location line (battle/battle_log.h).
using talvar::BattleLocationText;

// A unit box: the division's icon with its name, losses, strength and corps
// at the places of its nation and arm; a division of the viewing side in
// maroon when tired and red when exhausted.
IconDrawing BattleUnitBox(Word dvn, Word viewingSide);
// Where entry j (1..50) of a side's list is drawn in the unit area.
QPoint BattleBoxPlace(int j, bool viewingSide);

// The window is 826 by 568 pixels at the screen's top left; on the
// low-resolution build's 800 by 600 screen it is 800 pixels wide.
class TBattleField : public platform::Form, public BattleMemo {
public:
    // Laid out for the screen of `build`.
    TBattleField(const GamePictures& pictures, const BuildProfile& build = Profile());
    ~TBattleField() override;

    platform::ImageBox* BtlImage;
    platform::PaintBox* ShowUnitsPB;
    platform::LabelEffect *BtlLocnTxt, *ArmyNameTxtEnemy, *EnemyIntTxt, *EnemyModTxt, *RoundText,
        *ArmyNameTxt, *FrIntTxt, *FrModTxt;
    platform::Panel* ElPanel2;
    platform::LabelEffect *TerrainArtyTxt, *TerrainCavTxt, *CavSuperInfTxt, *CavSuperArtyTxt,
        *LabelEffect3, *BtlFrTactic, *LabelEffect5, *BtlAusTactic, *BtlText9, *LabelEffect7,
        *Sd1CVLostRound, *Sd1CVLos, *Sd2CVLostRound, *Sd2CVLos;
    platform::Panel* ElPanel1;
    platform::Memo* BtlMemo;
    platform::GradientButton *BeginBattleBtn, *BattleOverBtn;
    std::unique_ptr<PlainTimer> PaceTimer;
    QImage BattleImage;  // the unit area, composed off screen

    // Draws the unit area and sets the labels; changes nothing in the battle.
    void FormPaint();
    void BtlMemoModifiers();
    // Opens the battle: the plans are compared, the command roll told.
    void OpenBattle();
    void BeginBattleBtnClick();
    void BattleOverBtnClick();
    // Runs the battle's steps until one asks for a pause, which the timer
    // then counts down.
    void Advance();
    bool BattleFinished() const { return rounds_.Finished(); }
    // The close box does what "Battle Completed" does, once it is offered.
    void reject() override;

    // The memo of the battle.
    void AddLine(const std::string& line, int pauseMs) override;

private:
    void SetLossLabels();
    const GamePictures& pictures_;
    QImage buildImage_;
    int nameWidth_;  // the room for a commander's name
    PitchedBattleRounds rounds_{BattleKind::Watched};
    int pendingPause_ = 0;
    std::optional<BattleMemoGuard> memoGuard_;
};

// Opens the battle window for the battle CurBattle, runs it modally and
// returns when it is closed.
void PitchedBattle(const GamePictures& pictures, const BuildProfile& build = Profile());

}  // namespace talvar::ui

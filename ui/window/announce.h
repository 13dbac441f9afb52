// The two small windows through which the campaign speaks: the message box
// that waits for "OK" and the announcement that closes by itself after a
// time set by the campaign's Speed. Both sit at (20, 74) from the main
// window on a darkened copy of the top left of the map view.
#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"
#include "ui/window/game_timer.h"

namespace talvar::ui {

inline constexpr int kDialogLeft = 20;
inline constexpr int kDialogTop = 74;

// The announcement timer's interval for a Speed: 1 1000 ms, 2 600, 3 400,
// 4 200, 5 100; any other Speed keeps the timer's 1000 ms.
int MessLostInterval(int speed);

class TMsgDialog : public platform::Form {
public:
    // `mainWindow` places the box; `background` is the map view's back buffer.
    TMsgDialog(QWidget* mainWindow, const QImage& background);

    platform::ImageBox* Back;
    platform::LabelEffect* MsgTxt;
    platform::GradientButton* OKBtn;

    void OKBtnClick() { Close(platform::mrOk); }
};

class TMessLost : public platform::Form {
public:
    TMessLost(QWidget* mainWindow, const QImage& background, int speed);

    platform::ImageBox* Back;
    platform::LabelEffect* LabelEffect1;
    std::unique_ptr<PlainTimer> Timer1;
    int Ticks = 0;

    // One tick of Timer1: the window closes on the second tick.
    void ThreadedTimer1Timer();
};

// A dialog's button: white Times New Roman, plain or bold, on the
// teal-to-navy shading.
platform::GradientButton* TealButton(QWidget* parent, int x, int y, int width, int height,
                                     const QString& caption, int pixelSize, bool bold = false);

// Return, Enter and the space bar press the form's one button.
void PressOnEnter(platform::Form* form, platform::GradientButton* button);

// Sets up the darkened background of a dialog's Back image.
void PaintDialogBackdrop(platform::ImageBox* back, const QImage& background);
// Places a frameless dialog at (left, top) of the main window, where the
// dialogs go unless told otherwise, and lays the darkened map under it.
platform::ImageBox* PlaceWithBackdrop(platform::Form* form, QWidget* mainWindow, const QImage& background,
                                      int left = kDialogLeft, int top = kDialogTop);

}  // namespace talvar::ui

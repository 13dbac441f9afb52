// Forms: fixed-size top-level windows whose controls sit at fixed pixel
// positions, as the game's windows are designed.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace talvar::platform {

// Results a modal form closes with.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

enum class FormBorder { Single, None };

// A font given by family and pixel height (the designs give heights in pixels).
QFont MakeFont(const QString& family, int pixelSize, bool bold = false);

// Puts a control at (x, y) of its parent with the given size; returns it.
template <class W>
W* Place(W* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

// Sets a widget's background colour and has it filled.
void SetBackgroundColor(QWidget* widget, const QColor& color);

// Sets a widget's text colour (window and button text).
void SetTextColor(QWidget* widget, const QColor& color);

// A form of a fixed client size, single-bordered or without border and title
// bar. Used both for the main window and for the modal dialogs.
//
// Escape does not close a form by itself: it presses the form's cancel
// button (SetCancelButton) or runs OnEscape, and otherwise does nothing; a
// form closes only through Close() (or the window's own close box, which
// counts as a cancel).
class Form : public QDialog {
public:
    Form(QWidget* parent, int clientWidth, int clientHeight,
         FormBorder border = FormBorder::Single);
    ~Form() override;

    void SetColor(const QColor& color);
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Places the form at (x, y) counted from the top left of another window,
    // so a dialog follows the main window wherever it has been moved.
    void MoveRelativeTo(const QWidget* window, int x, int y);

    // Closes the form with a modal result (mrOk, mrCancel, ...).
    void Close(int result) { done(result); }

    // Key preview: when set, the form sees every key pressed in it before the
    // control with the focus does. Returning true swallows the key.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

    // Escape presses `button` while it is shown and enabled, as its click
    // would: the dialog's "Cancel".
    void SetCancelButton(QAbstractButton* button);
    // What Escape does in a form without a cancel button; nothing when unset.
    std::function<void()> OnEscape;

    // Called each time the form becomes the active window.
    std::function<void()> OnActivate;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace talvar::platform

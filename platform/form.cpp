/*
 * Helpers for fonts and palette colours, and Form, a fixed-size QDialog driven by optional
 * callbacks. Form installs itself as an application-wide event filter for its whole lifetime so
 * OnKeyDown can preview key presses before the focused control; keyPressEvent turns Escape into
 * OnEscape, which SetCancelButton wires to a button click, and reject turns the close box into
 * mrCancel.
 */
#include "platform/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QKeyEvent>
#include <QPalette>

namespace talvar::platform {

QFont MakeFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetBackgroundColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    // Without auto-fill the widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

Form::Form(QWidget* parent, int clientWidth, int clientHeight, FormBorder border)
    : QDialog(parent) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    // Frameless replaces every other hint, so there is no title bar or close box.
    if (border == FormBorder::None) flags = Qt::Dialog | Qt::FramelessWindowHint;
    setWindowFlags(flags);
    setFixedSize(clientWidth, clientHeight);
    setSizeGripEnabled(false);
    qApp->installEventFilter(this);
}

Form::~Form() {
    qApp->removeEventFilter(this);
}

void Form::SetColor(const QColor& color) {
    SetBackgroundColor(this, color);
}

void Form::MoveRelativeTo(const QWidget* window, int x, int y) {
    const QPoint origin = window ? window->pos() : QPoint(0, 0);
    move(origin + QPoint(x, y));
}

void Form::SetCancelButton(QAbstractButton* button) {
    // QPointer turns null if the button is deleted, so a later Escape does nothing.
    QPointer<QAbstractButton> cancel(button);
    OnEscape = [cancel] {
        if (cancel && cancel->isVisibleTo(cancel->window()) && cancel->isEnabled()) cancel->click();
    };
}

void Form::reject() {
    // The close box calls reject, which closes with mrCancel.
    done(mrCancel);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !OnKeyDown) return false;
    // A key event is first delivered to the focus widget (or to the window
    // when nothing has the focus) and then passed up to its parents; the
    // preview sees it once, at its first receiver.
    QWidget* first = QApplication::focusWidget();
    if (!first) first = QApplication::activeWindow();
    // Only the first receiver passes; its parents would otherwise see the same event again.
    if (watched != first) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees every window's keys; those outside this form go through untouched.
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return OnKeyDown(key->key(), key->modifiers());
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && OnActivate) OnActivate();
    return QDialog::event(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (OnEscape && event->modifiers() == Qt::NoModifier) {
            OnEscape();
            event->accept();
        } else {
            // Ignored, with a modifier or with no handler, Escape passes to the parent and never
            // reaches QDialog's own Escape handling, which would close the form.
            event->ignore();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace talvar::platform

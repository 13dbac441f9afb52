/*
 * Handles password entry for the PBEM dialogs, counting characters as graphemes (a letter with its
 * accents is one) rather than code units. A validator on each entry composes the text to NFC and
 * cuts it to kPasswordEntryChars graphemes while the player types. CountedPassword gives the part
 * that counts: composed, then cut to kPasswordChars graphemes. The "earlier" functions instead cut
 * by UTF-16 code units and code points. The two forms only gate their OK buttons on what was
 * typed; checking the password happens elsewhere.
 */
#include "ui/dialogs/password_forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

#include "conduct/passwords.h"
#include "platform/colors.h"
#include "ui/pictures/fonts.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

// The position where the text's first `count` visible characters end (the
// whole text when it has fewer).
qsizetype EndOfCharacters(const QString& text, int count) {
    // toNextBoundary returns -1 at the end, so a short text yields its full length. With
    // "e"+U+0301+"a" and count 1, the first boundary is after 2 code units, so the result is 2.
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int n = 0; n < count; ++n) {
        const qsizetype next = f.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return end;
}

// Holds an entry composed (an accent typed apart joins its letter, so the
// entry shows one mask for it) and to kPasswordEntryChars visible characters,
// as a length limit does with code units: a further letter is dropped, a
// longer text pasted is cut.
class VisibleLengthLimit : public QValidator {
public:
    using QValidator::QValidator;
    // The cursor is moved by composing the text left of it. With "e"+U+0301 and pos 2, the
    // composed "é" has size 1, so pos becomes 1. Extra graphemes are then cut and the cursor
    // clamped. Acceptable is returned in every case, so typing is never refused, only altered.
    State validate(QString& input, int& pos) const override {
        const QString composed = input.normalized(QString::NormalizationForm_C);
        if (composed != input) {
            pos = static_cast<int>(input.left(pos).normalized(QString::NormalizationForm_C).size());
            input = composed;
        }
        const qsizetype end = EndOfCharacters(input, kPasswordEntryChars);
        if (end < input.size()) {
            input.truncate(end);
            pos = std::min(pos, static_cast<int>(end));
        }
        return Acceptable;
    }
};

// Centres by the widget's current width and height; with no primary screen the position is left
// unchanged.
void Centre(QWidget* w) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

platform::LabelEffect* Caption(QWidget* p, int x, int y, int w, const QString& text) {
    auto* l = new platform::LabelEffect(p, x, y, w, 22, text);
    l->SetFont(TimesFont(15, true));
    l->SetFontColor(colors::White);
    return l;
}

QLineEdit* Entry(QWidget* p, int x, int y) {
    auto* e = new QLineEdit(p);
    e->setGeometry(x, y, 200, 22);
    e->setEchoMode(QLineEdit::Password);
    // The validator is parented to the entry, so Qt deletes it with the entry.
    e->setValidator(new VisibleLengthLimit(e));
    return e;
}

// "Cancel" leaves the dialog; the game then ends without writing anything.
platform::GradientButton* CancelButton(platform::Form* form, QWidget* panel, int y) {
    auto* b = new platform::GradientButton(panel, 126, y, 95, 26, "Cancel");
    b->setFont(TimesFont(14, true));
    b->OnClick = [form] { form->Close(platform::mrCancel); };
    form->SetCancelButton(b);
    return b;
}

// Side 1 is French; any other value is shown as Coalition.
QString SideName(int side) { return side == 1 ? "French" : "Coalition"; }

// What counts of a typed password, said under its entry.
platform::LabelEffect* CountNote(QWidget* p, int y) {
    auto* l = new platform::LabelEffect(
        p, 21, y, 200, 16,
        QString("Only the first %1 characters count.").arg(static_cast<int>(kPasswordChars)));
    l->SetFont(SansFont(11, false));
    l->SetFontColor(colors::White);
    return l;
}

}  // namespace

// Counts boundaries after position 0. Empty text gives -1 at once, so 0. "e"+U+0301+"x" gives 2.
int VisibleCharacters(const QString& text) {
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (f.toNextBoundary() > 0) ++n;
    return n;
}

QString CountedPassword(const QString& typed) {
    const QString composed = typed.normalized(QString::NormalizationForm_C);
    return composed.left(EndOfCharacters(composed, static_cast<int>(kPasswordChars)));
}

// Takes the first 10 UTF-16 units, composes them, encodes as UTF-8, then counts code points by
// lead bytes, skipping continuation bytes (10xxxxxx). It cuts just before lead byte number
// kPasswordChars+1; for ten ASCII letters and kPasswordChars 9, that is the first 9 bytes.
std::string EarlierCountedPassword(const QString& sent) {
    const std::string text = sent.left(10).normalized(QString::NormalizationForm_C).toStdString();
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars == kPasswordChars) return text.substr(0, i);
        ++chars;
    }
    return text;
}

// The NFD text is cut at 10 units before composing, so the two may differ. Ten accented letters
// take 20 units in NFD, so only 5 letters survive there against 9 from NFC. The second form is
// added only when it differs, so the list has no duplicate.
std::vector<std::string> EarlierCountedPasswords(const QString& typed) {
    std::vector<std::string> parts{
        EarlierCountedPassword(typed.normalized(QString::NormalizationForm_C))};
    const std::string apart =
        EarlierCountedPassword(typed.normalized(QString::NormalizationForm_D));
    if (apart != parts.front()) parts.push_back(apart);
    return parts;
}

TSetPasswordForm::TSetPasswordForm(int side) : Form(nullptr, 242, 175, platform::FormBorder::None) {
    Centre(this);
    ElPanel1 = new platform::Panel(this, 0, 0, 242, 175, QColor(40, 40, 70),
                                   platform::Bevel::Raised);
    SdLabel = Caption(ElPanel1, 21, 4, 200, SideName(side));
    ElLabel1 = Caption(ElPanel1, 21, 26, 200, "Password");
    PasswordTxt = Entry(ElPanel1, 21, 48);
    ElLabel2 = Caption(ElPanel1, 21, 73, 200, "Confirm Password");
    ConfirmTxt = Entry(ElPanel1, 21, 95);
    CountLabel = CountNote(ElPanel1, 120);
    SetPasswordBtn = new platform::GradientButton(ElPanel1, 21, 140, 95, 26, "OK");
    SetPasswordBtn->setFont(TimesFont(14, true));
    SetPasswordBtn->OnClick = [this] { ElGraphicButton1Click(); };
    CancelBtn = CancelButton(this, ElPanel1, 140);
}

// A mismatch or an empty password leaves the form open without a message.
void TSetPasswordForm::ElGraphicButton1Click() {
    // The two are compared as the player sees them: composed.
    const QString password = PasswordTxt->text().normalized(QString::NormalizationForm_C);
    if (!password.isEmpty() && password == ConfirmTxt->text().normalized(QString::NormalizationForm_C))
        Close(platform::mrOk);
}

TCheckPasswordForm::TCheckPasswordForm(int side)
    : Form(nullptr, 242, 175, platform::FormBorder::None) {
    Centre(this);
    ElPanel1 = new platform::Panel(this, 0, 0, 242, 175, QColor(40, 40, 70),
                                   platform::Bevel::Raised);
    SdLabel = Caption(ElPanel1, 21, 16, 200, SideName(side));
    ElLabel1 = Caption(ElPanel1, 21, 52, 200, "Password");
    PasswordTxt = Entry(ElPanel1, 21, 76);
    CountLabel = CountNote(ElPanel1, 102);
    ElGraphicButton1 = new platform::GradientButton(ElPanel1, 21, 130, 95, 26, "OK");
    ElGraphicButton1->setFont(TimesFont(14, true));
    ElGraphicButton1->OnClick = [this] { ElGraphicButton1Click(); };
    CancelBtn = CancelButton(this, ElPanel1, 130);
}

// Only emptiness is checked here; whether the password is right is not decided by this form.
void TCheckPasswordForm::ElGraphicButton1Click() {
    if (!PasswordTxt->text().isEmpty()) Close(platform::mrOk);
}

}  // namespace talvar::ui

// The window layer: the dialog backdrop, gauges, image lists, timers, the
// game-file dialogs, modal forms and the controls' small rules.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

#include "platform/backdrop.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/form.h"
#include "platform/image_list.h"
#include "platform/labels.h"
#include "platform/modal.h"
#include "platform/threaded_timer.h"

// Failed comparisons show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace talvar::platform {
namespace {

// Lets events run until `done` holds or `limitMs` have passed; true if done.
bool RunEventsUntil(const std::function<bool()>& done, int limitMs) {
    // The condition is tested before any event runs, so a condition that already holds returns
    // true at once. Each processEvents call is capped at 5 ms, so the limit is checked often.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// This always waits the full time, unlike RunEventsUntil, so tests use it to show that nothing
// happens during a stretch of time.
void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The image is filled with magenta first, so any pixel the widget leaves unpainted stays magenta
// and fails comparisons against the gauge or label colours.
QImage Render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// ---------------------------------------------------------------- backdrop

// A picture in which every pixel has its own colour.
QImage Numbered(int width, int height) {
    // Red comes from the column mod 256, green from the row mod 256, and blue is always 200. For
    // example, pixel (300, 5) gets qRgb(44, 5, 200).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 200));
    return image;
}

// The 313x170 result is cut from a 936x570 source. Each pixel is either copied from the same point
// of the source or black, chosen by the parity of x + y.
TEST(Backdrop, CopiesTheTopLeftAndBlackensPixelsWhoseColumnPlusRowIsOdd) {
    const QImage map = Numbered(936, 570);
    const QImage back = DarkenedBackdrop(map, QSize(313, 170));
    ASSERT_EQ(back.size(), QSize(313, 170));
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            // For example, (1, 0) has sum 1, which is odd, so it is black. (1, 1) has sum 2, which
            // is even, so it is copied.
            const QRgb expected = (x + y) % 2 == 1 ? qRgb(0, 0, 0) : map.pixel(x, y);
            ASSERT_EQ(back.pixel(x, y), expected) << "at " << x << "," << y;
        }
    // Row 0 keeps columns 0, 2, 4...; row 1 keeps columns 1, 3, 5...
    EXPECT_EQ(back.pixel(0, 0), map.pixel(0, 0));
    EXPECT_EQ(back.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(back.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(back.pixel(1, 1), map.pixel(1, 1));
}

// The source is 10x6 and the result is 14x8. Inside the source, (8, 4) has an even sum and is
// copied. (12, 2) and (2, 6) also have even sums but lie outside the source, so they come out
// black whatever the parity.
TEST(Backdrop, PartBeyondTheSourceIsBlack) {
    const QImage map = Numbered(10, 6);
    const QImage back = DarkenedBackdrop(map, QSize(14, 8));
    ASSERT_EQ(back.size(), QSize(14, 8));
    EXPECT_EQ(back.pixel(8, 4), map.pixel(8, 4));
    EXPECT_EQ(back.pixel(12, 2), qRgb(0, 0, 0));  // column beyond the source, even sum
    EXPECT_EQ(back.pixel(2, 6), qRgb(0, 0, 0));   // row beyond the source, even sum
}

// A null source still yields an image of the requested size, all black. A size with zero width
// yields a null image instead.
TEST(Backdrop, EmptySourceGivesBlackAndEmptySizeGivesNothing) {
    const QImage back = DarkenedBackdrop(QImage(), QSize(4, 4));
    ASSERT_EQ(back.size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(back.pixel(x, y), qRgb(0, 0, 0));
    EXPECT_TRUE(DarkenedBackdrop(Numbered(4, 4), QSize(0, 5)).isNull());
}

// ------------------------------------------------------------------- gauge

struct FillCase {
    // Range ends, the value shown, and the fraction of the bar expected to be filled.
    int min, max, value;
    double fraction;
};

// Expected fractions follow (value - min) / (max - min), clamped to 0..1. A range with max not
// above min always gives 0. For example, -200..200 with value 0 gives 200 / 400 = 0.5.
TEST(Gauge, FillFractionClampsToTheRangeAndAZeroScaleIsEmpty) {
    const FillCase cases[] = {
        {0, 12, 6, 0.5},      {0, 12, 12, 1.0},      {0, 12, 0, 0.0},
        {0, 12, -3, 0.0},     // below the range: empty
        {0, 12, 40, 1.0},     // above the range: full
        {0, 0, 0, 0.0},       // zero scale: empty
        {0, 0, 7, 0.0},       // zero scale with a value: still empty
        {5, 5, 5, 0.0},       {0, -4, 2, 0.0},       // reversed range: empty
        {-200, 200, 0, 0.5},  {-200, 200, -200, 0.0}, {-200, 200, 350, 1.0},
        {-200, 200, -999, 0.0},
    };
    for (const FillCase& c : cases)
        EXPECT_DOUBLE_EQ(Gauge::FillFraction(c.min, c.max, c.value), c.fraction)
            << c.min << ".." << c.max << " value " << c.value;
}

// The span from INT32_MIN to INT32_MAX is 2^32 - 1, which does not fit in an int. Both ends must
// still come out as exactly 1.0 and 0.0.
TEST(Gauge, ExtremeValuesDoNotOverflow) {
    EXPECT_DOUBLE_EQ(Gauge::FillFraction(INT32_MIN, INT32_MAX, INT32_MAX), 1.0);
    EXPECT_DOUBLE_EQ(Gauge::FillFraction(INT32_MIN, INT32_MAX, INT32_MIN), 0.0);
}

// Columns of the rendered bar that show the fore colour.
int FilledColumns(Gauge& gauge) {
    // Only the top and bottom rows of each column are inspected. A fore-coloured column must be
    // fore-coloured at the bottom too, so the fill spans the full height. Any other column must
    // show the back colour, so unpainted magenta fails.
    const QImage image = Render(gauge);
    int filled = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb top = image.pixel(x, 0);
        const QRgb bottom = image.pixel(x, image.height() - 1);
        if (top == gauge.ForeColor().rgb()) {
            EXPECT_EQ(bottom, top);
            ++filled;
        } else {
            EXPECT_EQ(top, gauge.BackColor().rgb()) << "column " << x;
        }
    }
    return filled;
}

TEST(Gauge, DrawsClampedValuesAndEmptyForAZeroScale) {
    // This bar is 120 columns wide. With scale 12, value 6 fills 6 / 12 of 120, which is 60
    // columns. Value 15 clamps to all 120, and -2 clamps to none.
    Gauge bar(nullptr, 0, 0, 120, 8);
    bar.SetForeColor(colors::Blue);
    bar.SetBackColor(colors::White);

    bar.SetScale(12);
    bar.SetValue(6);
    EXPECT_EQ(FilledColumns(bar), 60);
    bar.SetValue(15);
    EXPECT_EQ(FilledColumns(bar), 120);
    bar.SetValue(-2);
    EXPECT_EQ(FilledColumns(bar), 0);

    // Scale 0 leaves no span at all, so the bar stays empty for a positive value and for zero
    // alike.
    bar.SetScale(0);
    bar.SetValue(3);
    EXPECT_EQ(FilledColumns(bar), 0);
    bar.SetValue(0);
    EXPECT_EQ(FilledColumns(bar), 0);
}

TEST(Gauge, VictoryScaleFromMinus200To200) {
    // The range is -200..200 on a 321-pixel bar. Progress -100 lies 100 / 400 of the way along,
    // and 0.25 × 321 = 80.25, which FillWidth turns into 80 columns.
    Gauge bar(nullptr, 0, 0, 321, 30, -200, 200);
    bar.SetForeColor(colors::White);
    bar.SetBackColor(colors::Blue);
    bar.SetProgress(-100);
    // The drawn columns must equal FillWidth's answer, which ties the painting to the static
    // helper's arithmetic.
    EXPECT_EQ(FilledColumns(bar), Gauge::FillWidth(-200, 200, -100, 321));
    EXPECT_EQ(Gauge::FillWidth(-200, 200, -100, 321), 80);
    bar.SetProgress(450);  // the score itself may lie beyond the bar
    EXPECT_EQ(FilledColumns(bar), 321);
}

// -------------------------------------------------------------- image list

QImage Filled(int w, int h, QColor color) {
    // Builds a solid w by h block of one colour, used both as icons and as canvases.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Add returns indexes 0, 1, ... in the order of adding. The 12x4 navy canvas gets index 1 at x 0.
// Each out-of-range index drawn at x 4 must return false and leave columns 4..11 navy.
TEST(ImageList, IndexesFollowTheOrderOfAddingAndOutOfRangeDrawsNothing) {
    ImageList list(4, 4);
    EXPECT_EQ(list.Add(Filled(4, 4, colors::Red)), 0);
    EXPECT_EQ(list.Add(Filled(4, 4, colors::Lime)), 1);
    EXPECT_EQ(list.Count(), 2);

    QImage canvas = Filled(12, 4, colors::Navy);
    QPainter painter(&canvas);
    EXPECT_TRUE(list.Draw(painter, 0, 0, 1));
    for (int index : {2, -1, 1000}) EXPECT_FALSE(list.Draw(painter, 4, 0, index)) << index;
    painter.end();

    EXPECT_EQ(canvas.pixel(0, 0), colors::Lime.rgb());
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 12; ++x) EXPECT_EQ(canvas.pixel(x, y), colors::Navy.rgb());
    EXPECT_TRUE(list.Image(-1).isNull());
    EXPECT_TRUE(list.Image(2).isNull());
}

// The failed load returns false but still takes index 0, which is why the red image gets 1.
// Drawing index 0 then reports false and leaves the navy canvas untouched.
TEST(ImageList, APictureThatFailedToLoadKeepsItsPlaceAndDrawsNothing) {
    ImageList list(4, 4);
    EXPECT_FALSE(list.AddFromFile(QStringLiteral("/nonexistent/AuArmy.bmp")));
    EXPECT_EQ(list.Add(Filled(4, 4, colors::Red)), 1);
    QImage canvas = Filled(4, 4, colors::Navy);
    QPainter painter(&canvas);
    EXPECT_FALSE(list.Draw(painter, 0, 0, 0));
    painter.end();
    EXPECT_EQ(canvas.pixel(1, 1), colors::Navy.rgb());
}

// The icon's columns 0..1 are white and columns 2..3 are red. Each drawing goes onto a fresh navy
// canvas, so a see-through pixel shows navy.
TEST(ImageList, TransparentDrawingLeavesOutTheTransparentColour) {
    // Left half white (the see-through colour), right half red.
    QImage icon = Filled(4, 4, colors::White);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) icon.setPixel(x, y, colors::Red.rgb());
    ImageList list(4, 4);
    list.Add(icon);

    auto drawOnNavy = [&] {
        QImage canvas = Filled(4, 4, colors::Navy);
        QPainter painter(&canvas);
        list.Draw(painter, 0, 0, 0);
        return canvas;
    };

    // Transparency is off at first, so white is drawn like any other colour.
    QImage opaque = drawOnNavy();
    EXPECT_EQ(opaque.pixel(0, 0), colors::White.rgb());

    list.SetTransparent(true);
    list.SetTransparentColor(colors::White);
    QImage seeThrough = drawOnNavy();
    EXPECT_EQ(seeThrough.pixel(0, 0), colors::Navy.rgb());
    EXPECT_EQ(seeThrough.pixel(3, 3), colors::Red.rgb());

    // Without a chosen colour, the bottom-left pixel's colour is see-through.
    list.SetTransparentColor(QColor());
    // The bottom-left pixel (0, 3) is white, so with no colour chosen, white becomes see-through
    // again. This is checked at (1, 2).
    EXPECT_EQ(drawOnNavy().pixel(1, 2), colors::Navy.rgb());

    // Changing the colour takes effect at the next drawing.
    list.SetTransparentColor(colors::Red);
    // With red now the see-through colour, white at (0, 0) is drawn and red at (3, 0) lets navy
    // through. This shows the colour is read afresh at each drawing.
    QImage other = drawOnNavy();
    EXPECT_EQ(other.pixel(0, 0), colors::White.rgb());
    EXPECT_EQ(other.pixel(3, 0), colors::Navy.rgb());
}

// ------------------------------------------------------------------ timers

TEST(ThreadedTimer, TicksOnlyWhileEnabled) {
    // The second argument is the interval in milliseconds. A new timer starts disabled, so 40 ms
    // of events bring no tick.
    ThreadedTimer timer(nullptr, 5);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(timer.Enabled());
    RunEventsFor(40);
    EXPECT_EQ(ticks, 0);

    timer.SetEnabled(true);
    // The 5000 ms limit only guards against hanging. Reaching three ticks is what shows the timer
    // runs.
    EXPECT_TRUE(RunEventsUntil([&] { return ticks >= 3; }, 5000));

    timer.SetEnabled(false);
    // The count is taken after disabling, so any tick delivered during the next 40 ms would show
    // up as a difference.
    const int seen = ticks;
    RunEventsFor(40);
    EXPECT_EQ(ticks, seen);
}

// Each priority is read back unchanged, and each timer still ticks at least twice within the
// limit.
TEST(ThreadedTimer, PriorityIsKeptButChangesNothing) {
    for (TimerPriority priority :
         {TimerPriority::Idle, TimerPriority::Normal, TimerPriority::TimeCritical}) {
        ThreadedTimer timer(nullptr, 5, priority);
        timer.SetPriority(priority);
        EXPECT_EQ(timer.Priority(), priority);
        EXPECT_EQ(timer.Interval(), 5);
        EXPECT_FALSE(timer.Enabled());
        int ticks = 0;
        timer.OnTimer = [&] { ++ticks; };
        timer.SetEnabled(true);
        EXPECT_TRUE(RunEventsUntil([&] { return ticks >= 2; }, 5000));
    }
}

// With a 2 ms interval, the 40 ms wait spans about twenty intervals, yet the count must stay at 1
// and the timer must report itself disabled.
TEST(ThreadedTimer, AHandlerThatDisablesItsTimerGetsNoFurtherTicks) {
    ThreadedTimer timer(nullptr, 2);
    int ticks = 0;
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        ++ticks;
    };
    timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return ticks == 1; }, 5000));
    RunEventsFor(40);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.Enabled());
}

// depth counts handlers currently running. The handler re-enables the timer and runs events for 15
// ms, which is 15 intervals of 1 ms. deepest staying 1 means no tick began inside a running one,
// and reaching 3 ticks means ticks resume once the handler returns.
TEST(ThreadedTimer, ATickNeverStartsInsideTheRunningTick) {
    ThreadedTimer timer(nullptr, 1);
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    timer.OnTimer = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        ++ticks;
        // Disable and enable again, then let pending events run for many
        // intervals, as a long movement step does while it repaints.
        timer.SetEnabled(false);
        timer.SetEnabled(true);
        RunEventsFor(15);
        --depth;
    };
    timer.SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return ticks >= 3; }, 5000));
    timer.SetEnabled(false);
    EXPECT_EQ(deepest, 1);
}

// An enabled timer with interval 0 stays silent. Setting interval 2 while it is enabled starts the
// ticks without calling SetEnabled again.
TEST(ThreadedTimer, IntervalZeroNeverTicks) {
    ThreadedTimer timer(nullptr, 0);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    RunEventsFor(30);
    EXPECT_EQ(ticks, 0);
    timer.SetInterval(2);
    EXPECT_TRUE(RunEventsUntil([&] { return ticks >= 1; }, 5000));
}

TEST(ThreadedTimer, AHandlerMayFreeItsOwnTimer) {
    // The timer is made with new so the handler can delete it. After the first tick and 20 ms
    // more, no second tick may arrive.
    auto* timer = new ThreadedTimer(nullptr, 2);
    int ticks = 0;
    timer->OnTimer = [&] {
        ++ticks;
        delete timer;
    };
    timer->SetEnabled(true);
    ASSERT_TRUE(RunEventsUntil([&] { return ticks == 1; }, 5000));
    RunEventsFor(20);
    EXPECT_EQ(ticks, 1);
}

// ------------------------------------------------------------ file dialogs

TEST(FileDialogs, FilterMatchesTheGameExtensionInEitherCase) {
    // Only names whose last extension is adx, in any case, match. "x.adx.bak" fails because adx is
    // not last, and "adx" fails because it has no dot before it.
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"x.ADX", true},     {"x.adx", true},     {"Autosave.Adx", true},
        {"1809.AMX", false}, {"x.adx.bak", false}, {"adx", false},
        {"1809cnxn.acx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesGameFileFilter(QString::fromLatin1(c.name)), c.matches) << c.name;
}

// The names the dialog lists in a folder.
std::set<QString> ListedNames(QFileDialog& dialog, const QString& folder) {
    // With no file-system model found among the dialog's children, the set comes back empty and
    // the comparison fails.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return {};
    const QModelIndex root = model->index(folder);
    // The model fills a folder asynchronously. fetchMore is repeated until rows exist and nothing
    // is left to fetch, and then 50 ms more of events run before the rows are read.
    RunEventsUntil(
        [&] {
            model->fetchMore(root);
            return model->rowCount(root) > 0 && !model->canFetchMore(root);
        },
        5000);
    RunEventsFor(50);
    std::set<QString> names;
    for (int r = 0; r < model->rowCount(root); ++r) names.insert(model->index(r, 0, root).data().toString());
    return names;
}

TEST(FileDialogs, BothDialogsListGameFilesWhateverTheirCase) {
    // Four empty files are created: two game files differing in case, an .AMX file, and a text
    // file.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"x.ADX", "y.adx", "x.AMX", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        // Opening for writing creates the empty file, and it is closed when the loop body ends.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Both kinds must carry the game filter alone, without QDir::CaseSensitive, so "x.ADX" and
    // "y.adx" are listed and the other two files are not.
    for (FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
        auto dialog = MakeGameFileDialog(nullptr, kind);
        EXPECT_EQ(dialog->nameFilters(), QStringList{GameFileFilter()});
        EXPECT_FALSE(dialog->filter() & QDir::CaseSensitive);
        dialog->setDirectory(folder.path());
        const std::set<QString> names = ListedNames(*dialog, folder.path());
        EXPECT_EQ(names, (std::set<QString>{"x.ADX", "y.adx"}));
    }
}

TEST(FileDialogs, HookAnswersInsteadOfTheDialog) {
    std::vector<FileDialogKind> asked;
    {
        // The hook records each kind it is asked for. It answers a path for Open and an empty
        // string, standing for cancel, for Save. It is removed when this block ends, before asked
        // is checked.
        ScopedFileDialogHook hook([&](FileDialogKind kind, QWidget*) {
            asked.push_back(kind);
            return kind == FileDialogKind::Open ? QStringLiteral("/games/x.ADX") : QString();
        });
        EXPECT_EQ(ChooseGameFileToOpen(nullptr), QStringLiteral("/games/x.ADX"));
        EXPECT_EQ(ChooseGameFileToSave(nullptr), QString());  // cancelled
    }
    EXPECT_EQ(asked, (std::vector<FileDialogKind>{FileDialogKind::Open, FileDialogKind::Save}));
}

TEST(FileDialogs, CancellingTheRealDialogGivesAnEmptyPath) {
    int shown = 0;
    // The modal hook stands in for running the real dialogs. Each call must reach a QFileDialog,
    // and Rejected turns into an empty path for both kinds.
    ScopedModalHook modal([&](QDialog& dialog) {
        ++shown;
        EXPECT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr);
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_EQ(ChooseGameFileToOpen(nullptr), QString());
    EXPECT_EQ(ChooseGameFileToSave(nullptr), QString());
    EXPECT_EQ(shown, 2);
}

TEST(FileDialogs, ConfirmingTheRealDialogGivesTheChosenPath) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty Saved.ADX is created and closed inside the block, so the path the hook selects
    // names an existing file.
    const QString path = folder.filePath(QStringLiteral("Saved.ADX"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ScopedModalHook modal([&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        files.setDirectory(folder.path());
        files.selectFile(path);
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_EQ(ChooseGameFileToOpen(nullptr), path);
}

// ------------------------------------------------------------- modal forms

class CountedForm : public Form {
public:
    // alive counts instances constructed minus destroyed, so the tests can tell whether the
    // opening routine freed the form.
    static inline int alive = 0;
    // The form is 313x170 with no border. answer is the result the modal hook returns for it.
    explicit CountedForm(int answer) : Form(nullptr, 313, 170, FormBorder::None), answer(answer) {
        ++alive;
    }
    ~CountedForm() override { --alive; }
    int answer;
    int seen = 0;
};

// ShowModalForm passes mrOk to the constructor, and the hook returns it. While the form is shown,
// exactly one instance lives; afterwards none does.
TEST(ModalForms, AreCreatedShownReadAndFreedByTheOpeningRoutine) {
    ScopedModalHook modal([](QDialog& dialog) {
        auto& form = static_cast<CountedForm&>(dialog);
        EXPECT_EQ(CountedForm::alive, 1);
        EXPECT_EQ(form.size(), QSize(313, 170));
        EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
        return form.answer;
    });
    EXPECT_EQ(ShowModalForm<CountedForm>(mrOk), mrOk);
    EXPECT_EQ(CountedForm::alive, 0);

    // The first lambda runs on the form before it is shown. The second reads the form and the
    // result afterwards, and its value is returned: 7 × 10 + mrCancel.
    const int read = ShowModalFormWith<CountedForm>(
        [](CountedForm& form) { form.seen = 7; },
        [](CountedForm& form, int result) { return form.seen * 10 + result; }, mrCancel);
    EXPECT_EQ(read, 7 * 10 + mrCancel);
    EXPECT_EQ(CountedForm::alive, 0);
}

TEST(ModalForms, CloseGivesTheResultAndEscapeDoesNotClose) {
    Form form(nullptr, 200, 100, FormBorder::None);
    // A zero-delay single shot runs only once exec's loop is running. Escape must leave the form
    // visible, and Close(mrOk) is what ends exec with mrOk.
    QTimer::singleShot(0, &form, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        EXPECT_TRUE(form.isVisible());
        form.Close(mrOk);
    });
    EXPECT_EQ(form.exec(), mrOk);
}

TEST(ModalForms, QuestionsGoThroughTheHook) {
    ScopedModalHook modal([](QDialog&) { return static_cast<int>(QMessageBox::Yes); });
    EXPECT_TRUE(AskYesNo(nullptr, QString(), QStringLiteral("Are you sure you want to quit?")));
    ScopedModalHook no([](QDialog&) { return static_cast<int>(QMessageBox::No); });
    EXPECT_FALSE(AskYesNo(nullptr, QString(), QStringLiteral("Are you sure you want to quit?")));
}

TEST(Form, KeyPreviewSeesKeysBeforeTheFocusedControl) {
    Form form(nullptr, 200, 100);
    auto* edit = new QLineEdit(&form);
    std::vector<int> keys;
    // Returning true swallows the key before the focused control sees it. Here only Home is
    // swallowed.
    form.OnKeyDown = [&](int key, Qt::KeyboardModifiers) {
        keys.push_back(key);
        return key == Qt::Key_Home;  // swallow Home only
    };
    form.show();
    form.activateWindow();
    edit->setFocus();
    // Focus arrives only after the window is activated, which happens through events, so the test
    // waits for it and then insists on it.
    RunEventsUntil([&] { return QApplication::focusWidget() == edit; }, 2000);
    ASSERT_EQ(QApplication::focusWidget(), edit);

    edit->setText(QStringLiteral("ab"));
    edit->setCursorPosition(2);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(edit, &home);
    // With the cursor at 2, Home would have moved it to 0. It stays at 2 because the form
    // swallowed the key.
    EXPECT_EQ(edit->cursorPosition(), 2);  // the edit never saw it
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    QApplication::sendEvent(edit, &letter);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    // Each key appears exactly once, so the preview ran once per key even for C, which went on to
    // the edit.
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Home, Qt::Key_C}));  // each seen once
}

// ---------------------------------------------------------------- controls

TEST(CheckListBox, RowsKeepTheirStatesAndRowsOutsideReadUnchecked) {
    // AddItem returns the new row's index. Reading a row outside 0..Count-1 gives unchecked, and
    // setting one is ignored without adding rows.
    CheckListBox list(nullptr, 0, 0, 300, 200, 2);
    EXPECT_EQ(list.AddItem(QStringLiteral("1st Division Infantry  "), true), 0);
    EXPECT_EQ(list.AddItem(QStringLiteral("2nd Division Cavalry  "), false), 1);
    EXPECT_TRUE(list.Checked(0));
    EXPECT_FALSE(list.Checked(1));
    EXPECT_FALSE(list.Checked(2));
    EXPECT_FALSE(list.Checked(-1));
    list.SetChecked(5, true);  // nothing there: ignored
    EXPECT_EQ(list.Count(), 2);

    std::vector<int> clicked;
    list.OnClickCheck = [&](int row) { clicked.push_back(row); };
    // SetChecked from the program does not call OnClickCheck. Changing the item's check state
    // directly does, with the row number.
    list.SetChecked(1, true);  // set by the program: no click
    EXPECT_TRUE(list.Checked(1));
    list.item(0)->setCheckState(Qt::Unchecked);  // as the player's click does
    EXPECT_FALSE(list.Checked(0));
    EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST(TrackBar, ChangeFollowsEveryNewPosition) {
    // The track runs from 0 to 8. OnChange fires only when the position really changes, and a
    // request beyond the end reports the clamped 8.
    TrackBar speed(nullptr, 0, 0, 30, 200, 0, 8, Qt::Vertical);
    std::vector<int> seen;
    speed.OnChange = [&](int position) { seen.push_back(position); };
    speed.SetPosition(3);
    speed.SetPosition(3);   // unchanged: no call
    speed.SetPosition(12);  // beyond the end: stops at 8
    EXPECT_EQ(seen, (std::vector<int>{3, 8}));
    EXPECT_EQ(speed.Position(), 8);
}

// ------------------------------------------------------------------ labels

// Whether some pixel lies close to the colour.
bool Shows(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as close when the summed red, green and blue differences are under
            // 30. For example, (0, 0, 120) against navy (0, 0, 128) differs by 8.
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) < 30)
                return true;
        }
    return false;
}

TEST(LabelEffect, SteelSchemeDrawsAquaHighlightAndNavyShadowAroundTheText) {
    // The label is a child of the black widget, so rendering back draws the label too. The black
    // leaves none of the tested colours in the background.
    QWidget back;
    back.resize(300, 60);
    SetBackgroundColor(&back, colors::Black);
    auto* label = new LabelEffect(&back, 0, 0, 300, 60, QStringLiteral("HEAVY"));
    label->SetFont(MakeFont(QStringLiteral("Sans"), 40, true));
    label->SetFontColor(colors::Teal);
    label->SetScheme(EffectScheme::Steel);
    label->SetDepth(2);
    const QImage steel = Render(back);
    EXPECT_TRUE(Shows(steel, colors::Teal));
    EXPECT_TRUE(Shows(steel, colors::Aqua));
    EXPECT_TRUE(Shows(steel, colors::Navy));

    // The plain scheme keeps the teal text but no navy shadow.
    label->SetScheme(EffectScheme::Plain);
    const QImage plain = Render(back);
    EXPECT_TRUE(Shows(plain, colors::Teal));
    EXPECT_FALSE(Shows(plain, colors::Navy));

    // Setting a highlight colour switches the scheme to Custom, and the new yellow must appear.
    label->SetHighlightColor(colors::Yellow);
    EXPECT_EQ(label->Scheme(), EffectScheme::Custom);
    EXPECT_TRUE(Shows(Render(back), colors::Yellow));
}

TEST(LabelEffect, ALabelWithoutASizeFitsItsText) {
    // A label made without a size widens when its text gets longer, and keeps its position at (5,
    // 7).
    LabelEffect label(nullptr, 5, 7, QStringLiteral("Fatigue"));
    const int before = label.width();
    label.SetText(QStringLiteral("Fatigue and more"));
    EXPECT_GT(label.width(), before);
    EXPECT_EQ(label.pos(), QPoint(5, 7));

    // A label given 297x127 keeps that size however long its text is.
    LabelEffect fixed(nullptr, 6, 6, 297, 127);
    fixed.SetText(QStringLiteral("A long announcement that wraps onto further lines"));
    EXPECT_EQ(fixed.size(), QSize(297, 127));  // nothing grows a sized label
}

}  // namespace
}  // namespace talvar::platform

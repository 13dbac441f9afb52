// Standard controls with the behaviour the game's windows rely on: the
// speed track bar, gauges and bars, check lists and list boxes.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QSlider>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace talvar::platform {

// A track bar from Min to Max. Vertical bars run from Min at the top to Max
// at the bottom. OnChange follows every change of the position, whether the
// player dragged it or the program set it.
class TrackBar : public QSlider {
public:
    TrackBar(QWidget* parent, int x, int y, int width, int height, int min, int max,
             Qt::Orientation orientation = Qt::Horizontal);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }

    std::function<void(int position)> OnChange;
};

// A gauge: a bar filled from its left edge in proportion to where the value
// lies between Min and Max. A value outside the range draws as the nearer
// end (empty or full); a range of zero length draws empty. It has no busy or
// animated state.
//
// The two-way progress bars of the information panels are the same control
// with a scale (Min 0, Max the scale) and a value.
class Gauge : public QWidget {
public:
    Gauge(QWidget* parent, int x, int y, int width, int height, int min = 0, int max = 100);

    void SetRange(int min, int max);
    void SetProgress(int value);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Progress() const { return value_; }

    void SetScale(int scale) { SetRange(0, scale); }
    void SetValue(int value) { SetProgress(value); }
    int Scale() const { return max_; }
    int Value() const { return value_; }

    void SetForeColor(const QColor& color);
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return fore_; }
    QColor BackColor() const { return back_; }

    // The filled share, 0 to 1, of a bar with this range and value.
    static double FillFraction(int min, int max, int value);
    // The filled width, in pixels, of a bar of the given width.
    static int FillWidth(int min, int max, int value, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_;
    int max_;
    int value_;
    QColor fore_{0, 0, 255};
    QColor back_{255, 255, 255};
};

using TwoWayBar = Gauge;

// A list box with a fixed row height.
class ListBox : public QListWidget {
public:
    ListBox(QWidget* parent, int x, int y, int width, int height, int rowHeight = 13);

    void AddItem(const QString& text);
    int Count() const { return count(); }
    // The selected row, or -1 when none is.
    int ItemIndex() const { return currentRow(); }
    int RowHeight() const { return rowHeight_; }
    // Selects a row as a click of the player would, and reports the click.
    void ClickRow(int row);

    std::function<void(int row)> OnClick;

protected:
    // Focus alone chooses no row: the list leaves no row current until the
    // player picks one, so that none looks chosen.
    void focusInEvent(QFocusEvent* event) override;

private:
    int rowHeight_;
};

// A list of rows, each with a check box, laid out in one or more columns
// (filled top to bottom, then the next column). Rows count from 0.
class CheckListBox : public QListWidget {
public:
    CheckListBox(QWidget* parent, int x, int y, int width, int height, int columns = 1,
                 int rowHeight = 19);

    // Adds a row and returns its index.
    int AddItem(const QString& text, bool checked = false);
    int Count() const { return count(); }
    // A row outside the list reads as unchecked; setting it does nothing.
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);
    // The check of every row, in order.
    std::vector<bool> CheckedRows() const;
    void Clear() { clear(); }
    int Columns() const { return columns_; }

    // Called when the player changes a row's check box.
    std::function<void(int row)> OnClickCheck;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateLayout();
    int ColumnWidth() const;

    int columns_;
    int rowHeight_;
    bool settingUp_ = false;
};

// A read-only memo of lines with a vertical scroll bar; long lines wrap at
// word boundaries.
class Memo : public QPlainTextEdit {
public:
    Memo(QWidget* parent, int x, int y, int width, int height);

    void Clear() { clear(); }
    void AddLine(const QString& line) { appendPlainText(line); }
    QStringList Lines() const;
};

// An amount typed or stepped with arrows, held from Min to Max. OnChange
// follows every change, typed, stepped or set by the program.
class UpDownEdit : public QSpinBox {
public:
    UpDownEdit(QWidget* parent, int x, int y, int width, int height, int min, int max, int step);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }

    std::function<void(int position)> OnChange;
};

// A drop-down list of fixed items to choose one from. OnChange follows
// every change of the chosen item.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, int x, int y, int width, int height, const QStringList& items);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }

    std::function<void(int index)> OnChange;
};

}  // namespace talvar::platform

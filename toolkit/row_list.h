#pragma once

#include <QListView>

#include <functional>

class RowListModel;

// A one-column list whose rows are read from their owner only when shown: 100,000 rows cost
// no more than the dozen on screen. The owner says where rows came and went; the list keeps
// its selection and keys as an item list does. Copy takes the selected rows' text, a line each.
class RowList : public QListView {
    Q_OBJECT
public:
    using RowText = std::function<QString(int row)>;

    RowList(QWidget* parent, RowText rowText);

    int count() const;
    QString rowText(int row) const;
    // The selected row, -1 when none.
    int selectedRow() const;
    int currentRow() const;
    // Makes the row current and the only one selected; -1 leaves nothing selected.
    void setCurrentRow(int row);

    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    // All rows anew: nothing is selected or current afterwards.
    void resetRows(int count);

    // Lets part of a row's text be selected and copied: a click on the selected row, a double
    // click or the edit key opens the row in a read-only field. Its menu offers Copy and Select
    // All, as a text view's does.
    void letRowTextBeSelected();

protected:
    void keyPressEvent(QKeyEvent* event) override;

signals:
    void rowSelectionChanged();

private:
    // The selected rows' text, a line each in their order, to the clipboard; false with none.
    bool copySelectedRows() const;

    RowListModel* rows_;
};

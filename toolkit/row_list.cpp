/*
 * Shows rows that stay with their owner: the model holds only a count and a function giving a
 * row's text, and asks that function whenever text is wanted. The owner changes its own rows first
 * and then reports each change, which the model wraps in the begin and end calls by which the view
 * moves its selection along. Copying and the read-only fields take their text through the same
 * model.
 */
#include "toolkit/row_list.h"

#include <QAbstractListModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

class RowListModel : public QAbstractListModel {
public:
    RowListModel(QObject* parent, RowList::RowText rowText) : QAbstractListModel(parent), rowText_(std::move(rowText)) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // A view opens an editor only on an item flagged editable, so the edit triggers have no
        // effect until letRowsOpen() was called.
        return QAbstractListModel::flags(index) | (rowsOpen_ ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }

    // Nothing is ever written back: the fields rows open in are read-only.
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }

    void letRowsOpen() { rowsOpen_ = true; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= count_)
            return {};
        // The edit role gives the same text because the delegate fills an opened field from it.
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
            return rowText_(index.row());
        return {};
    }

    // The owner's rows have already changed when these are called; a view asks for no row's
    // text between a begin and its end, so the count alone carries the old state across.
    void inserted(int row)
    {
        // The row is the place the new one now has: appending to three rows passes 3, and the
        // count becomes 4.
        beginInsertRows({}, row, row);
        ++count_;
        endInsertRows();
    }

    void removed(int row)
    {
        // The row is the place the old one had: taking away the last of three passes 2.
        beginRemoveRows({}, row, row);
        --count_;
        endRemoveRows();
    }

    void changed(int row)
    {
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::DisplayRole, Qt::AccessibleTextRole});
    }

    void reset(int count)
    {
        beginResetModel();
        count_ = count;
        endResetModel();
    }

private:
    RowList::RowText rowText_;
    int count_ = 0;
    bool rowsOpen_ = false;
};

namespace {

// A row opened for its text: selectable and copyable, never changed.
class ReadOnlyRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* field = new QLineEdit(parent);
        field->setReadOnly(true);
        field->setFrame(false);
        return field;
    }

    // The view commits a field as it closes; the empty body ends that before the model is asked.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};

} // namespace

RowList::RowList(QWidget* parent, RowText rowText)
    : QListView(parent), rows_(new RowListModel(this, std::move(rowText)))
{
    // This has to come before the connection below, which needs the selection model that
    // setModel() installs.
    setModel(rows_);
    // The view measures one row and takes its size for all; otherwise the layout would read every
    // row's text from the owner.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &RowList::rowSelectionChanged);
}

int RowList::count() const
{
    return rows_->rowCount({});
}

QString RowList::rowText(int row) const
{
    // A row outside the list gives an invalid index, and so an empty string.
    return rows_->index(row).data().toString();
}

int RowList::selectedRow() const
{
    // With several rows selected, this takes the first in the selection model's order, which need
    // not be the topmost.
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

int RowList::currentRow() const
{
    return currentIndex().row();
}

void RowList::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
}

void RowList::rowInserted(int row)
{
    rows_->inserted(row);
}

void RowList::rowRemoved(int row)
{
    rows_->removed(row);
}

void RowList::rowChanged(int row)
{
    rows_->changed(row);
}

void RowList::resetRows(int count)
{
    rows_->reset(count);
}

void RowList::letRowTextBeSelected()
{
    rows_->letRowsOpen();
    // A view does not own its delegate, so having the list as parent is what frees it.
    setItemDelegate(new ReadOnlyRowDelegate(this));
    setEditTriggers(SelectedClicked | DoubleClicked | EditKeyPressed);
    auto* copy = new QAction("&Copy", this);
    connect(copy, &QAction::triggered, this, [this] { copySelectedRows(); });
    auto* all = new QAction("Select &All", this);
    connect(all, &QAction::triggered, this, &QListView::selectAll);
    addActions({copy, all});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool RowList::copySelectedRows() const
{
    QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return false;
    // The selection model does not promise rows from top to bottom: rows picked as 5, then 2, are
    // copied as 2, 5.
    std::ranges::sort(selected, {}, &QModelIndex::row);
    QStringList lines;
    for (const QModelIndex& row : selected)
        lines << row.data().toString();
    QGuiApplication::clipboard()->setText(lines.join('\n'));
    return true;
}

void RowList::keyPressEvent(QKeyEvent* event)
{
    // A copy that succeeded stops here, as the base class would then put the current row's text
    // alone on the clipboard. With nothing selected, the key goes on to it.
    if (!event->matches(QKeySequence::Copy) || !copySelectedRows())
        QListView::keyPressEvent(event);
}

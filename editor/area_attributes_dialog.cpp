/*
 * Shows an area's extra attributes in a two-column table and turns the edited rows back into
 * attributes. showAttributes keeps a copy of the list and tags each row's name cell with its index
 * there; attributes() follows that tag to tell untouched rows from changed or new ones. okClick
 * goes over the same result and closes the dialog only when no name is refused, while Cancel
 * closes it unchecked. The kept copy and the tags must stay in step, so showAttributes replaces
 * both together.
 */
#include "editor/area_attributes_dialog.h"

#include "toolkit/display_text.h"
#include "toolkit/error_box.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The row of the attribute shown first in it, kept with the row through its changes.
constexpr int shownRole = Qt::UserRole;

// A cell that holds no item reads as empty text, where the table itself would hand back a null
// pointer.
QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

AreaAttributesDialog::AreaAttributesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("fattributes");
    setWindowTitle("Area Attributes");
    table = new QTableWidget(0, 2, this);
    table->setObjectName("table");
    table->setHorizontalHeaderLabels({"Name", "Value"});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    addButton = new QPushButton("&Add", this);
    addButton->setObjectName("addButton");
    removeButton = new QPushButton("&Remove", this);
    removeButton->setObjectName("removeButton");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setObjectName("okButton");
    cancelButton = buttons->button(QDialogButtonBox::Cancel);
    cancelButton->setObjectName("cancelButton");
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton, &QPushButton::clicked, this, [this] {
        const int row = table->rowCount();
        table->insertRow(row);
        // insertRow leaves the cells without items, and editItem below needs one to open. The new
        // name item gets no shownRole, so attributes() takes the row as typed in.
        table->setItem(row, 0, new QTableWidgetItem());
        table->setItem(row, 1, new QTableWidgetItem());
        table->setCurrentCell(row, 0);
        table->editItem(table->item(row, 0));
    });
    connect(removeButton, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current. The other rows keep their tags: with the first
        // of three removed, rows 0 and 1 still point at entries 1 and 2 of shown_.
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(addButton);
    rowButtons->addWidget(removeButton);
    rowButtons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(table);
    column->addLayout(rowButtons);
    column->addWidget(buttons);
    resize(420, 260);
}

void AreaAttributesDialog::showAttributes(const std::vector<KeptAttribute>& attributes)
{
    shown_ = attributes;
    table->setRowCount(0);
    for (std::size_t k = 0; k < attributes.size(); ++k) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto* name = new QTableWidgetItem(displayText(attributes[k].name));
        name->setData(shownRole, static_cast<int>(k));
        table->setItem(row, 0, name);
        table->setItem(row, 1, new QTableWidgetItem(displayText(writtenValueOf(attributes[k]))));
    }
}

std::vector<KeptAttribute> AreaAttributesDialog::attributes() const
{
    std::vector<KeptAttribute> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString name = cellText(*table, row, 0);
        const QString value = cellText(*table, row, 1);
        const QVariant shown = table->item(row, 0) ? table->item(row, 0)->data(shownRole) : QVariant();
        if (shown.isValid()) {
            const KeptAttribute& before = shown_.at(static_cast<std::size_t>(shown.toInt()));
            // Compared as displayed, so a row that was edited and then typed back counts as
            // unchanged and returns the original attribute.
            if (name == displayText(before.name) && value == displayText(writtenValueOf(before))) {
                rows.push_back(before);
                continue;
            }
        }
        rows.push_back(typedAttribute(name.toStdString(), value.toStdString()));
    }
    return rows;
}

void AreaAttributesDialog::okClick()
{
    // Kept attributes are checked along with typed ones, and the first refused name ends the check
    // with the dialog still open.
    for (const KeptAttribute& attribute : attributes()) {
        if (const std::optional<std::string> problem = attributeNameProblem(attribute.name)) {
            ErrorBox::show(displayText(*problem));
            return;
        }
    }
    accept();
}

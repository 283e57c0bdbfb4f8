/*
 * Lists the findings of the map check and reports which area the user picks. showProblems stores
 * an area's index in its row, and the handler set up in the constructor reads it back and passes
 * it to areaChosen. Rows about the whole map carry no index, so picking them does nothing.
 */
#include "output/map_check_dialog.h"

#include "toolkit/display_text.h"
#include "toolkit/handler.h"
#include "toolkit/widget_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Holds the index counted from 0, while the row's text counts from 1: index 2 reads "Area 3".
constexpr int areaRole = Qt::UserRole;

} // namespace

MapCheckDialog::MapCheckDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("fcheck");
    setWindowTitle("Check Map");
    Label1 = new QLabel("What a browser or a reader of the page would trip over:", this);
    Label1->setObjectName("Label1");
    setBold(Label1);
    lst = new QListWidget(this);
    lst->setObjectName("lst");
    lst->setAccessibleName("Problems found");
    Label1->setBuddy(lst);
    BitBtn1 = new QPushButton("Close", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(lst);
    column->addLayout(buttons);
    resize(480, 260);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // A row chosen by a click or by the arrow keys shows its area; Enter closes the list.
    const auto choose = [this] {
        // There may be no current row, for instance once the list is cleared.
        const QListWidgetItem* row = lst->currentItem();
        const QVariant area = row ? row->data(areaRole) : QVariant();
        if (area.isValid() && areaChosen)
            areaChosen(area.toInt());
    };
    // itemClicked covers a click on the row already current, currentItemChanged the arrow keys. A
    // click on another row sends both, so areaChosen can run twice for one index.
    onSignal(lst, &QListWidget::itemClicked, this, choose);
    onSignal(lst, &QListWidget::currentItemChanged, this, choose);
}

void MapCheckDialog::showProblems(const std::vector<MapProblem>& problems, const std::vector<std::string>& entries)
{
    lst->clear();
    if (problems.empty()) {
        auto* row = new QListWidgetItem("No problems found.", lst);
        // Enabled but not selectable, so it reads as a message.
        row->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const MapProblem& problem : problems) {
        if (problem.area < 0 || problem.area >= int(entries.size())) {
            // The item adds itself to the list, which then owns it.
            new QListWidgetItem(displayText(problem.text), lst);
            continue;
        }
        // Both texts go into one arg call, so a "%2" or "%3" inside an entry isn't taken for a
        // placeholder.
        auto* row = new QListWidgetItem(QString("Area %1 (%2): %3")
                                            .arg(problem.area + 1)
                                            .arg(displayText(entries[problem.area]), displayText(problem.text)),
                                        lst);
        row->setData(areaRole, problem.area);
    }
}

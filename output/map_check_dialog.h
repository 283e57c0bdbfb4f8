#pragma once

#include "output/map_check.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// The check's findings, one row per problem naming its area; a click on a row shows the area.
class MapCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit MapCheckDialog(QWidget* parent);

    // The entries are the shape list's, to name each area by.
    void showProblems(const std::vector<MapProblem>& problems, const std::vector<std::string>& entries);

    // Runs with the index of the area whose row was clicked.
    std::function<void(int)> areaChosen;

    QLabel* Label1 = nullptr;
    QListWidget* lst = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

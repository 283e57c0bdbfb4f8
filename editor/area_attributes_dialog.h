#pragma once

#include "editor/kept_attributes.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;

// Area Attributes: the attributes of one area that the editor does not set itself, a row each,
// to add, change or take out. OK refuses a name the area cannot take, with the reason.
class AreaAttributesDialog : public QDialog {
    Q_OBJECT
public:
    explicit AreaAttributesDialog(QWidget* parent);

    void showAttributes(const std::vector<KeptAttribute>& attributes);
    // The rows as attributes: a row left as it was keeps its bytes, a changed one is written anew.
    std::vector<KeptAttribute> attributes() const;

    QTableWidget* table = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();

    std::vector<KeptAttribute> shown_;
};

#include "toolkit/file_dialogs.h"

QFileDialog* createFileDialog(QWidget* parent, const char* name, const QString& filter, const QString& defaultSuffix,
                              QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(defaultSuffix);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(fileMode);
    dialog->setSizeGripEnabled(true);
    return dialog;
}

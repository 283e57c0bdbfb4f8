#include "toolkit/file_dialogs.h"

#include "toolkit/byte_path.h"

#include <sys/stat.h>

namespace {

// Qt shows a name that is no UTF-8 with replacement characters and then finds no file of that
// name, so a dialog that insists on an existing file would refuse it; such a file is looked
// for by its bytes.
class ByteNameFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (fileMode() == ExistingFile && files.size() == 1 && isExistingFileByBytes(files.front()))
            return QDialog::accept();
        QFileDialog::accept();
    }

private:
    static bool isExistingFileByBytes(const QString& path)
    {
        struct stat info {};
        return ::stat(bytePathOf(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }
};

} // namespace

QFileDialog* createFileDialog(QWidget* parent, const char* name, const QString& filter, const QString& defaultSuffix,
                              QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode)
{
    auto* dialog = new ByteNameFileDialog(parent);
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

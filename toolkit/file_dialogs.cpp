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

QString askForFile(QWidget* parent, const FileQuestion& question, const QString& folder)
{
    ByteNameFileDialog dialog(parent, {}, folder, question.filter);
    dialog.setObjectName(question.name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(question.defaultSuffix);
    dialog.setAcceptMode(question.acceptMode);
    dialog.setFileMode(question.fileMode);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

#include "app/main_window/main_window.h"

#include "output/html_code_dialog.h"
#include "toolkit/display_text.h"

#include <QLineEdit>

void TForm1::SpeedButton4Click()
{
    fhtml->nam->setText(displayText(imageName));
    fhtml->imageSrc = imageFileName;
    fhtml->exec();
}

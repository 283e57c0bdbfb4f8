/*
 * Answers two Help commands: the help page opens through the launcher without waiting, while the
 * About box blocks until it is closed.
 */
#include "app/Unit1.h"

#include "app/UthLink.h"
#include "app/uabout.h"

void TForm1::Contents1Click()
{
    // No separator is added, so places.folder must end in one.
    tZVlink::launch(places.linkOpener, (places.folder + "zvmap.htm").toStdString());
}

void TForm1::AboutArvelle1Click()
{
    fabout->exec();
}

/*
 * Hands the help page to the configured link opener, and shows the About box.
 */
#include "app/main_window/main_window.h"

#include "app/about_box.h"
#include "app/link_launcher.h"
#include "toolkit/byte_path.h"

void TForm1::Contents1Click()
{
    tZVlink::launch(places.linkOpener, bytePathOf(places.helpPage));
}

void TForm1::AboutArvelle1Click()
{
    fabout()->exec();
}

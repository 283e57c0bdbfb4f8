/*
 * Makes the main window at once and gives each dialog a function that makes it on demand.
 */
#include "app/program_windows.h"

ProgramWindows::ProgramWindows(ProgramPlaces places)
    : Form1(std::make_unique<TForm1>(std::move(places))),
      foptions([] { return std::make_unique<Tfoptions>(); }),
      fprop([] { return std::make_unique<Tfprop>(); }),
      fhtml([this] {
          auto html = std::make_unique<Tfhtml>();
          Form1->connectHtmlDialog(*html);
          return html;
      }),
      fabout([this] {
          return std::make_unique<Tfabout>(QString::fromStdString(Form1->places.homePageUrl), Form1->places.linkOpener);
      })
{
    // The main window gets getters instead of the dialogs themselves, so attaching them does not
    // make any.
    Form1->attachDialogs([this] { return foptions.get(); }, [this] { return fprop.get(); },
                         [this] { return fhtml.get(); }, [this] { return fabout.get(); });
}

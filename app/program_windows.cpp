#include "app/program_windows.h"

ProgramWindows::ProgramWindows(ProgramPlaces places)
    : Form1(std::make_unique<TForm1>(std::move(places))),
      foptions(std::make_unique<Tfoptions>()),
      fprop(std::make_unique<Tfprop>()),
      fhtml(std::make_unique<Tfhtml>()),
      fabout(std::make_unique<Tfabout>(QString::fromStdString(Form1->places.homePageUrl), Form1->places.linkOpener))
{
    Form1->attachDialogs(foptions.get(), fprop.get(), fhtml.get(), fabout.get());
}

#pragma once

#include <QString>

#include <string>

// Where the program finds its files and which addresses it uses. The addresses are fixed at
// build time; tests give their own.
struct ProgramPlaces {
    QString bannerFolder;         // the banner list and the banners, with its trailing "/"
    QString helpPage;
    std::string homePageUrl;
    std::string bannerServerBase; // no trailing "/"
    QString configFolder;         // the folder that holds the settings store
    QString linkOpener;           // the program that opens a link with the desktop's handler

    static ProgramPlaces ofThisBuild();
};

inline const QString helpPageName = "zvmap.htm";

// A copy run from a folder of its own (the build folder, a folder the user unpacked it to)
// keeps the banners in that folder and finds its help page there. An installed program's
// folder is a system folder that holds no help page: downloads never go there but to the
// user's own banner folder, and the help page is the one the install put among the
// application's data (empty when none was found), else the one in the program's folder.
struct DataPlaces {
    QString bannerFolder;
    QString helpPage;
};
DataPlaces dataPlacesFor(const QString& programFolder, const QString& userBannerFolder,
                         const QString& installedHelpPage);

#pragma once

#include <QString>

#include <string>

// Where the program finds its files and which addresses it uses. The addresses are fixed at
// build time; tests give their own.
struct ProgramPlaces {
    QString folder;               // the program's folder, with its trailing "/"
    std::string homePageUrl;
    std::string bannerServerBase; // no trailing "/"
    QString configFolder;         // the folder that holds the settings store
    QString linkOpener;           // the program that opens a link with the desktop's handler

    static ProgramPlaces ofThisBuild();
};

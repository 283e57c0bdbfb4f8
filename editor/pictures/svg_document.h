#pragma once

#include <QByteArray>

#include <string>

// What an SVG file holds, made ready for Qt SVG to paint without reading anything else.

// The document of an .svg file, or of a gzip-compressed .svgz one. A compressed document that
// grows beyond what any picture an image map is drawn on needs fails as too large.
QByteArray svgDocumentOf(const std::string& bytes);

// The document without its references to other files: Qt SVG would read a picture an image
// element names, or a style sheet a processing instruction names, from the disk. A PNG, JPEG
// or GIF held in the document itself (a data: URL) stays; a drawing held there does not.
QByteArray withoutOutsideReferences(const QByteArray& svg);

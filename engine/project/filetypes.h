#pragma once
// The three document types the application declares, and the filters of its
// open and save dialogs. On Linux the types reach the desktop through the
// installed tarvosel.desktop and tarvosel-mime.xml.

#include <QString>
#include <QStringList>

struct DocumentType {
    QString name;      // display name; also the type's text and its filter token
    QString extension; // with its dot
    QString typeCode;
    QString creatorCode;
    QString mimeType; // empty: the name and extension identify the type
    bool imported = true;
    QStringList conformsTo;
};

namespace FileTypes {

// Creates the three types, in the order TarvoselP, PumpDataFile, TarvoselNPold.
// Calling it again leaves them as they are.
void _Initialize();

// The types; _Initialize must have run (otherwise NilObjectException).
const DocumentType& TarvoselP();
const DocumentType& PumpDataFile();
const DocumentType& TarvoselNPold();

// The open dialog's filter: the three names, each followed by ";".
QString All();

// A filter text of type names, each followed by ";", as a Qt file-dialog
// filter: one "name (*.ext)" entry per known name, preceded by one entry for
// all of them when there are several, so that every type is shown at once.
QString dialogFilter(const QString& filterText);

} // namespace FileTypes

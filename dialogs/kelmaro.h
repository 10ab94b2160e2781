#pragma once
// The address lists of the companion address book, read only: the list folder named in
// Quendra.ini [Kelmaro], the "*.dat" files in it, and the tab-separated fields of a line.
#include <QString>
#include <QStringList>

// Field n (counted from 1) of a tab-separated address line, trimmed of blanks; "" when
// the line does not reach it.
QString AdressFeld(const QStringList &felder, int n);
QStringList AdressFelder(const QString &zeile);

// The names (without extension) of the "*.dat" files of the folder, in alphabetical
// order ignoring case; none for an empty or missing folder.
QStringList AdresslistenNamen(const QString &ordner);
// The file of the list name in the folder ("<name>.Dat", found ignoring case).
QString AdresslistenDatei(const QString &ordner, const QString &name);
// The lines of an address-list file (Windows-1252); false when it cannot be read.
bool AdresslisteLesen(const QString &datei, QStringList &zeilen);

// [Kelmaro] Dir of Quendra.ini ("\" turned into "/").
QString KelmaroOrdner();
// [Kelmaro] DirData, or Dir when DirData is missing.
QString KelmaroDatenOrdner();

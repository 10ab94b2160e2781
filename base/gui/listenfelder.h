#pragma once
// The list helpers of base/listen.h and the list print on list and combo boxes: each
// reads the box's entries, works on them as a plain list and writes them back.
#include <QString>
#include <QStringList>

class QComboBox;
class QListView;
class QListWidget;

QStringList Eintraege(const QListWidget *liste);
QStringList Eintraege(const QComboBox *kombi);
void EintraegeSetzen(QListWidget *liste, const QStringList &eintraege);
// Keeps the combo box's edit text unless told otherwise.
void EintraegeSetzen(QComboBox *kombi, const QStringList &eintraege);

// Appends the file's lines; a combo box keeps its text and selection.
int ListeAusDatei(QListWidget *liste, const QString &pfad);
int ListeAusDatei(QComboBox *kombi, const QString &pfad);
QString ListeAlsText(const QListWidget *liste, const QString &trenner = QString());
QString ListeAlsText(const QComboBox *kombi, const QString &trenner = QString());
// Empties the box (a combo box's text too) and adds the non-empty fields; the text stays empty.
int ListeAusText(QListWidget *liste, const QString &text, const QString &trenner = QString());
int ListeAusText(QComboBox *kombi, const QString &text, const QString &trenner = QString());
void DoppelteEntfernen(QListWidget *liste);
void DoppelteEntfernen(QComboBox *kombi);
// The combo box's current text first, then its earlier entries; the text is set to the
// first entry and selected whole. Returns the number of entries.
int ZuletztBenutztListe(QComboBox *kombi, int max);
// A combo box filled from the user's files keeps a width for about zeichen characters
// however long its entries are; a long entry is cut in the box and in its list.
void KombiBreiteBegrenzen(QComboBox *kombi, int zeichen);
// A list of text lines shows every line whole, however long and wherever it is in the list:
// never cut with "…", with a horizontal scroll bar up to the longest line. The lines keep one
// height and the fast layout of uniform item sizes. Called once the list has its model.
void ZeilenGanzZeigen(QListView *liste);
// ListeDrucken (base/gui/listendruck.h) of the box's entries.
void ListeDrucken(const QListWidget *liste, const QString &kopf, const QString &schrift, double groesse, double links);

#pragma once
// The parts of the list commands, the insertions into the message and the edit-pane events
// that need no window: the code of a picked reporting date, the date check of the date
// field, the texts of the preview and of the delete question, the fields of a new
// appointment, the sort by message and the file link.
#include "entry/terminzeile.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The Terminabstand code of a day difference (its sign is ignored): days while the number
// stays at most 999, else weeks, else months (30.4375 days), else years (365.25 days),
// each from the day count itself, rounded halves to even; 999J beyond that.
QString AbstandAusTagen(qint64 tage);

// The date check of the date field: true and the date as "dd.mm.yyyy" in *normal when the
// text is a date (also "d.m.yyyy" and the other forms a German user types), else false.
bool DatumsfeldPruefen(const QString &text, QString *normal);
// The warning for a date field that holds no date.
QString DatumsfeldFehlerText(const QString &text);

// Preview of a message: its text for today, and the two-part text when the message reads
// differently for the appointment date. "~" stands for the line breaks.
QString VorschauText(const QString &meldung, const QDate &heute, const QString &termindatum);
QString VorschauTitel(const QString &termindatum);

// The delete question for the message as it reads today.
QString LoeschFrageText(const QString &meldungHeute);

// The edit fields of a new appointment: today and the presets of the program section
// (Tagefrüher, Tagespäter, NewDefFil, NewDefZyk, NewDefAdr, NewDefMsg); a proposal
// "dd.mm.yyyy" + separator + message (NeuVorgabe) overrides date and message.
Termineingaben NeuVorgaben(const QDate &heute, const QString &neuVorgabe = QString());

// The table sorted by message (column 38 on, then columns 1-37), alphabetically without
// regard to case by German rules; equal entries keep their order. Lines shorter than 37
// characters sort as if filled up with blanks and come back unchanged.
QStringList NachMeldungOrdnen(const QStringList &zeilen);

// The message of the file link: "@" + the path, or "@@" + the path when the path holds
// "@" (the output program would take the part before it as its question). A null text and
// the reason in *fehler when the path cannot be stored in the appointment file.
QString DateiVerweisMeldung(const QString &pfad, QString *fehler = nullptr);

// The birthday formula for the date of the date field.
QString GeburtstagsFormel(const QString &datum);
// The separator line that Ctrl+T puts into the message.
QString Trennlinie();
// The caption of the zoom editor.
QString ZoomTitel(const QString &datum);

// Whether a line of the table has a valid date in columns 1-8.
bool ZeileHatDatum(QStringView zeile);

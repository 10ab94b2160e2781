#pragma once
// The output program starts the entry program in two ways: for the automatic print on
// the days the user listed in [Dorvel] TerminAutoPrint2, once a day, and when the user
// switches from the output to editing (menu, toolbar, double-click on the output text).
// The entry program is always started by its full path in the program folder, never
// through a shell.
#include <QDate>
#include <QString>

#include <functional>

// Today's day key: the day of the month with two digits, a blank and the weekday name
// ("07 Montag").
QString AutoDruckTagesSchluessel(const QDate &tag);
// Whether the rule (items separated by ","; a number is a day of the month, any other text
// is looked for in the weekday name, case ignored) matches the day.
bool AutoDruckRegelPasst(const QString &regel, const QDate &tag);
// Whether the print is due: the rule matches and the last print ("dd.mm.yyyy"; a text that
// is no date counts as today) is not today.
bool AutoDruckFaellig(const QString &regel, const QString &zuletzt, const QDate &heute);

// The automatic-print rule on the settings of [Dorvel]. When it fires: vorDemStart runs
// (status text, pending events), AutoPrintZuletzt := today, and the entry program is
// started with "/autoprint". A start that fails is reported and gives AutoPrintZuletzt
// its old value back, so a later run can try again. True when the entry program was
// started.
bool AutoDruckPruefen(const QDate &heute, const std::function<void()> &vorDemStart = {});

// Starts the entry program with "/GeheZu:" and the text (when not empty), so that it
// selects the matching appointment. A start that fails is reported; false then.
bool EingabeprogrammStarten(const QString &geheZuText);

// What a double-click on the output text did with the selected word.
enum class Doppelklick {
    Geoeffnet,  // a mail address, web address or file was opened, or a program started
    Abgelehnt,  // the word names a program and the user did not want to start it
    KeinVerweis // nothing to open: the caller starts the entry program
};
// Opens the trimmed text as a link or file. A word that names an executable file is never
// run without asking first, as "@" messages ask.
Doppelklick VerweisDoppelklick(const QString &auswahl);

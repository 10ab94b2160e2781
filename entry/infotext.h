#pragma once
// The texts of the about box: its caption and the lines of the system information.
#include <QDateTime>
#include <QString>

struct InfoAngaben {
    QString benutzer;    // user name; empty leaves its line out
    QString datenOrdner; // empty: the program folder is shown instead
    QString programmOrdner;
    QString modulPaket; // [Allgemein] ModulPaket32
    QDateTime freigabe; // last change of the program file; invalid: unknown
};

// "Infos über <title> · Version 4.10.0000"
QString InfoTitel(const QString &anwendungsTitel);
// The system information, lines joined by CR LF.
QString InfoZeilen(const InfoAngaben &a);
// The values of the running program.
InfoAngaben InfoAngabenErmitteln();

#pragma once
// Small string and number helpers that the expression evaluator and a few dialogs call.
// Positions are 1-based like the texts that use them; 0 means "not found".
#include <QString>
#include <QStringView>

// The text with every space removed.
QString Compact(QStringView text);
// How often muster occurs in text, counted without overlap from the left (0 for an
// empty muster).
int InCount(QStringView text, QStringView muster);
// The Windows-1252 code of the first character (0 for an empty text).
int ASCII(QStringView text);
// The position, within text, of the ")" that closes the first "(" of the text;
// 0 when the text holds no "(" or nothing closes it.
int PMatch(QStringView text);
int MaxInt(int a, int b);
int MinInt(int a, int b);
// n! as a double for n from 0 to 170 (0! = 1); 0 for any other n.
double Factorial(int n);
// The position of the last occurrence of the character zeichen (its first character) at
// or before start, searching backwards; 0 when there is none or start < 1. A start beyond
// the end searches from the last character.
int QInstrB(int start, QStringView text, QStringView zeichen);
// The position of suchtext in text, searched from start on (1 is the first character);
// 0 when it does not occur, when suchtext is empty or start lies outside the text.
int QInstr2(int start, QStringView text, QStringView suchtext);
// The day number of a date written "mm-dd-yyyy" (days since 30.12.1899, the system's date
// number); 0 when the text is no date.
int Date2Num(QStringView datum);

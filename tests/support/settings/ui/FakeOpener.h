/*
 * Lets a test drive the settings hub without real dialogs opening. Each dialog request goes
 * through one recording helper and returns at once, while refreshes are counted and hospital names
 * are collected in call order.
 */
#pragma once

#include "settings/ui/SystemDialogOpener.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the shell: records which dialog the hub asked for, with which parent and
// title, and counts the refreshes the editors ask for.
class FakeOpener final : public SystemDialogOpener
{
public:
    void runLanguageDialog(QDialog *hub, const QString &title) override
    {
        record("language", hub, title);
    }
    void runAboutDialog(QWidget *parent, const QString &title) override
    {
        record("about", parent, title);
    }
    void runLisDialog(QWidget *parent, const QString &title) override
    {
        record("lis", parent, title);
    }
    void runPrintFormatDialog(QWidget *parent, const QString &title) override
    {
        record("print", parent, title);
    }
    // A test clears the flag to act as a program without this dialog.
    bool hasQcParameterDialog() const override { return qcAvailable; }
    void runQcParameterDialog(QWidget *parent, const QString &title) override
    {
        record("qc", parent, title);
    }
    void refreshDictionaries() override
    {
        ++dictionaryRefreshes;
        // Called after the count goes up, so the callback already sees the current refresh
        // included. An empty function is skipped.
        if (onRefresh)
            onRefresh();
    }
    void showHospitalName(const QString &name) override { hospitalNames << name; }

    QStringList opened;
    QStringList titles;
    // Plain pointers for comparison; nothing here keeps the widgets alive.
    QList<QWidget *> parents;
    bool qcAvailable = true;
    int dictionaryRefreshes = 0;
    std::function<void()> onRefresh;
    QStringList hospitalNames;

private:
    // Appends to all three lists together, so one index describes the same request in each.
    void record(const QString &what, QWidget *parent, const QString &title)
    {
        opened << what;
        parents << parent;
        titles << title;
    }
};

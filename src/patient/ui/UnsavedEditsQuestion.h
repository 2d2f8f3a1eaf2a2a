#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The one question asked before the form's unsaved typing would be replaced: save it, discard
// it, or stay where the operator was. Save is the default (Enter keeps the work); Escape and
// the box's close are Cancel, which changes nothing.
class UnsavedEditsQuestion final
{
    Q_DECLARE_TR_FUNCTIONS(UnsavedEditsQuestion)
public:
    enum class Answer { Save, Discard, Cancel };

    UnsavedEditsQuestion() = delete;

    // `sample` names the sample the typing belongs to (PatientSampleNames::line).
    static Answer ask(QWidget *parent, const QString &sample);
    static QString text(const QString &sample);
};

#pragma once

#include <QLineEdit>

// The text field of the patient page and the patient search. A double click keeps the cursor
// and selection where they are: staff double-click into a field to focus it while reading a
// form, and a plain line edit would select the word under the pointer and let the next key
// replace it.
class SqlLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SqlLineEdit(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

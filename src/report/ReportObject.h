#pragma once

#include "report/ReportDataSet.h"
#include "report/ReportDocument.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

class QPagedPaintDevice;
class ReportFunctionHandler;
class ReportPreparation;
class ReportTemplate;

// A query component of a loaded template: the SQL its data set is read with.
class ReportQuery final
{
public:
    explicit ReportQuery(const QString &name) : m_name(name) {}
    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }
    // A query of `units` units (the samples of a patient report) read a block of them at a
    // time, each block laid out before the next is read: its SQL binds the first and the last
    // unit of a block (1-based, inclusive). 0, the default: the query is read whole.
    void setUnits(int units) { m_units = units; }
    int units() const { return m_units; }

private:
    QString m_name;
    QString m_sql;
    int m_units = 0;
};

// Our report server: a driver registers the script functions its sink answers, loads a
// template by name, gives its query components their SQL, prepares the pages (one or more
// runs appended to each other) and shows, prints or exports them. Every operation answers
// whether it worked; `errorString()` tells the operator why not. GUI thread only.
class ReportObject final : public QObject
{
    Q_OBJECT
public:
    explicit ReportObject(QObject *parent = nullptr);
    ~ReportObject() override;

    // The sink that answers the script functions; the report does not own it. Attaching a
    // new sink replaces the previous one, so each function is answered exactly once.
    void attachSink(ReportFunctionHandler *sink);
    // `declaration` is the script signature, "function Name(Value:String):String". A
    // function registered twice is kept once.
    bool registerFunction(const QString &declaration, const QString &category,
                          const QString &description);
    bool isRegistered(const QString &name) const;
    QStringList registeredFunctions() const;

    void setParameter(const QString &key, const QVariant &value);
    QVariant parameter(const QString &key) const;

    bool loadTemplate(const QString &name);
    QString templateName() const { return m_templateName; }
    // The named query component of the loaded template, or nullptr when it has none.
    ReportQuery *findComponent(const QString &name);

    // Reads the components' data and lays the template out. `clearLast` true starts new
    // pages; false appends to the pages prepared before.
    bool prepare(bool clearLast);
    const ReportDocument &preparedDocument() const { return m_document; }

    // prepare() in steps, for a caller that keeps the window answering between them: the
    // components read whole are read here, and each prepareNext() lays out the next block of
    // the query read by blocks (all of it at once when there is none). A failed step ends
    // the preparation; so does stopPreparing(), leaving the pages laid out before.
    static constexpr int kUnitsPerBlock = 8;
    bool beginPrepare(bool clearLast);
    bool prepareNext();
    bool isPreparing() const { return m_run != nullptr; }
    void stopPreparing();
    // Of the query read by blocks: its units laid out, and all of them.
    int unitsPrepared() const;
    int units() const;

    // Opens the print preview of the prepared pages (modal, over the widget `parent`), through
    // the installed report presenter; with `preparing`, while it lays out further pages.
    bool showPrepared(QObject *parent, ReportPreparation *preparing = nullptr);
    // Prints the prepared pages on `printer`, or on the system's default printer when null;
    // what the printing shows while it takes time stands over the widget `parent`.
    // False with an empty errorString() when the operator stopped it.
    bool printPrepared(QPagedPaintDevice *printer = nullptr, QObject *parent = nullptr);
    bool exportPdf(const QString &fileName);

    QString errorString() const { return m_error; }
    // A driver that will not set the report up says why: the error text, logged; false.
    bool refuse(const QString &message) { return fail(message); }

    // Called by templates through their context.
    QVariant callFunction(const QString &name, const QVariantList &arguments);

    static QString functionName(const QString &declaration);

private:
    struct Run;
    bool fail(const QString &message);
    bool readBlock();
    void endRun();

    ReportFunctionHandler *m_sink = nullptr;
    QHash<QString, QString> m_functions; // upper-case name -> declaration
    QHash<QString, QVariant> m_parameters;
    QString m_templateName;
    std::unique_ptr<ReportTemplate> m_template;
    std::map<QString, std::unique_ptr<ReportQuery>> m_components;
    ReportDocument m_document;
    QString m_error;
    std::unique_ptr<Run> m_run;
};

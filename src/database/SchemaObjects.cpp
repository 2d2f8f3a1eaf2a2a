#include "database/SchemaObjects.h"

#include "database/SchemaSteps.h"
#include "database/TableNames.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>
#include <QVector>

namespace {

// A piece of an SQL text: a word (a keyword or a bare name), a quoted name, a quoted text, a
// number, or any other mark.
struct Token {
    enum Kind { Word, Name, Text, Number, Mark } kind;
    QString text;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() > 0x7f;
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// Up to the closing `close`, a doubled one standing for itself; the position after it.
int quoted(const QString &sql, int from, QChar close, QString *text)
{
    int i = from;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            if (i + 1 < sql.size() && sql.at(i + 1) == close && close != QLatin1Char(']')) {
                *text += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        *text += sql.at(i++);
    }
    return i;
}

QVector<Token> tokensOf(const QString &sql)
{
    QVector<Token> tokens;
    int i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (sql.midRef(i, 2) == QLatin1String("--")) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (sql.midRef(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char('\'')) {
            Token token{Token::Text, QString()};
            i = quoted(sql, i + 1, c, &token.text);
            tokens << token;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            Token token{Token::Name, QString()};
            i = quoted(sql, i + 1, c == QLatin1Char('[') ? QLatin1Char(']') : c, &token.text);
            tokens << token;
        } else if (isWordStart(c)) {
            const int start = i;
            while (i < sql.size() && isWordPart(sql.at(i)))
                ++i;
            tokens << Token{Token::Word, sql.mid(start, i - start)};
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < sql.size()
                                   && sql.at(i + 1).isDigit())) {
            const int start = i;
            while (i < sql.size()
                   && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.')))
                ++i;
            tokens << Token{Token::Number, sql.mid(start, i - start)};
        } else {
            tokens << Token{Token::Mark, QString(c)};
            ++i;
        }
    }
    return tokens;
}

bool isWord(const Token &token, const char *word)
{
    return token.kind == Token::Word
           && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isMark(const Token &token, char mark)
{
    return token.kind == Token::Mark && token.text == QLatin1Char(mark);
}

bool isName(const Token &token)
{
    return token.kind == Token::Word || token.kind == Token::Name;
}

// A statement written the same way whatever its spacing, quoting and letter case.
QString canonical(const QString &sql)
{
    QStringList parts;
    for (const Token &token : tokensOf(sql))
        parts << (token.kind == Token::Text ? QLatin1Char('\'') + token.text + QLatin1Char('\'')
                                            : token.text.toUpper());
    return parts.join(QLatin1Char(' '));
}

// What opens a column's constraints, after its name and type.
bool opensConstraint(const Token &token)
{
    for (const char *word : {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK",
                             "DEFAULT", "COLLATE", "REFERENCES", "GENERATED", "AS", "ON"}) {
        if (isWord(token, word))
            return true;
    }
    return false;
}

struct ColumnForm {
    QString type; // upper case, without spaces
    bool noCase = false;
    bool key = false;
    bool autoincrement = false;
};

// A table's CREATE statement taken apart, as far as the forms the program writes go; what
// goes beyond them is named in `foreign`.
struct TableForm {
    QMap<QString, ColumnForm> columns; // by the column's name in upper case
    QStringList key;                   // a key of the table's own, in upper case
    QString foreign;
};

bool readKey(const QVector<Token> &def, QStringList *key)
{
    if (def.size() < 5 || !isWord(def.at(0), "PRIMARY") || !isWord(def.at(1), "KEY")
        || !isMark(def.at(2), '(') || !isMark(def.last(), ')'))
        return false;
    for (int i = 3; i < def.size() - 1; ++i) {
        const bool name = (i - 3) % 2 == 0;
        if (name ? !isName(def.at(i)) : !isMark(def.at(i), ','))
            return false;
        if (name)
            *key << def.at(i).text.toUpper();
    }
    return !key->isEmpty();
}

// One column's definition: its name, its type, and only the constraints the program writes.
QString readColumn(const QVector<Token> &def, TableForm *form)
{
    const QString name = def.at(0).text.toUpper();
    ColumnForm column;
    int i = 1;
    for (; i < def.size() && !opensConstraint(def.at(i)); ++i)
        column.type += def.at(i).text.toUpper();
    while (i < def.size()) {
        if (isWord(def.at(i), "PRIMARY") && i + 1 < def.size() && isWord(def.at(i + 1), "KEY")) {
            column.key = true;
            i += 2;
            if (i < def.size() && isWord(def.at(i), "AUTOINCREMENT")) {
                column.autoincrement = true;
                ++i;
            }
        } else if (isWord(def.at(i), "COLLATE") && i + 1 < def.size()
                   && isWord(def.at(i + 1), "NOCASE")) {
            column.noCase = true;
            i += 2;
        } else {
            return QStringLiteral("column %1 has %2").arg(name, def.at(i).text);
        }
    }
    if (form->columns.contains(name))
        return QStringLiteral("column %1 twice").arg(name);
    form->columns.insert(name, column);
    return QString();
}

TableForm tableFormOf(const QString &sql)
{
    TableForm form;
    const QVector<Token> tokens = tokensOf(sql);
    int i = 0;
    while (i < tokens.size() && !isMark(tokens.at(i), '('))
        ++i;
    if (i >= tokens.size() || i < 3 || !isWord(tokens.at(0), "CREATE")) {
        form.foreign = QStringLiteral("no column list");
        return form;
    }
    QVector<QVector<Token>> defs(1);
    int depth = 1;
    for (++i; i < tokens.size() && depth > 0; ++i) {
        const Token &token = tokens.at(i);
        if (isMark(token, '('))
            ++depth;
        else if (isMark(token, ')') && --depth == 0)
            break;
        if (depth == 1 && isMark(token, ','))
            defs.append(QVector<Token>());
        else
            defs.last() << token;
    }
    if (depth != 0 || i + 1 < tokens.size()) {
        form.foreign = QStringLiteral("something after its columns (%1)")
                           .arg(i + 1 < tokens.size() ? tokens.at(i + 1).text : QString());
        return form;
    }
    for (const QVector<Token> &def : qAsConst(defs)) {
        if (def.isEmpty() || !isName(def.at(0))) {
            form.foreign = QStringLiteral("a column without a name");
            return form;
        }
        const bool constraint = def.at(0).kind == Token::Word
            && (isWord(def.at(0), "CONSTRAINT") || isWord(def.at(0), "PRIMARY")
                || isWord(def.at(0), "UNIQUE") || isWord(def.at(0), "CHECK")
                || isWord(def.at(0), "FOREIGN"));
        if (constraint) {
            if (!form.key.isEmpty() || !readKey(def, &form.key)) {
                form.foreign = QStringLiteral("a table constraint (%1)").arg(def.at(0).text);
                return form;
            }
            continue;
        }
        form.foreign = readColumn(def, &form);
        if (!form.foreign.isEmpty())
            return form;
    }
    return form;
}

// The objects of a file by kind, names in upper case.
struct Catalogue {
    QMap<QString, QString> tables;  // name -> CREATE statement
    QMap<QString, QString> indexes; // the named ones (not those of a key): name -> statement
    QStringList triggers;
    QStringList views;
    bool read = false;
};

Catalogue catalogueOf(const QSqlDatabase &db)
{
    Catalogue catalogue;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
        return catalogue;
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString().toUpper();
        const QString sql = q.value(2).toString();
        if (type == QLatin1String("table"))
            catalogue.tables.insert(name, sql);
        else if (type == QLatin1String("index") && !q.value(2).isNull())
            catalogue.indexes.insert(name, sql);
        else if (type == QLatin1String("trigger"))
            catalogue.triggers << q.value(1).toString();
        else if (type == QLatin1String("view"))
            catalogue.views << q.value(1).toString();
    }
    catalogue.read = true;
    return catalogue;
}

// What the program makes: its schema steps run on a file of their own in memory.
struct Reference {
    QMap<QString, TableForm> tables;
    QMap<QString, QString> indexes; // name -> canonical statement
};

Reference makeReference()
{
    Reference reference;
    const QString connection =
        QStringLiteral("schema-reference-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open() && SchemaSteps(db).run()) {
            const Catalogue catalogue = catalogueOf(db);
            for (auto it = catalogue.tables.cbegin(); it != catalogue.tables.cend(); ++it)
                reference.tables.insert(it.key(), tableFormOf(it.value()));
            for (auto it = catalogue.indexes.cbegin(); it != catalogue.indexes.cend(); ++it)
                reference.indexes.insert(it.key(), canonical(it.value()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return reference;
}

const Reference &reference()
{
    static const Reference made = makeReference();
    return made;
}

// The engine's own tables: the numbers of autoincrement keys, and statistics for its plans.
bool isEngineTable(const QString &name)
{
    static const QRegularExpression engine(QStringLiteral("^SQLITE_(SEQUENCE|STAT\\d)$"));
    return engine.match(name).hasMatch();
}

SchemaObjects::Finding found(SchemaObjects::Kind kind, const QString &detail)
{
    return {kind, detail};
}

SchemaObjects::Finding lookAtTable(const QString &name, const QString &sql,
                                   SchemaObjects::Stage stage)
{
    using Kind = SchemaObjects::Kind;
    // The later copies of a sample stored twice, set aside by the start in a table of the
    // sample table's columns.
    const bool duplicates = name == QString(PatientInfoTable::duplicates).toUpper();
    const QString model = duplicates ? QString(PatientInfoTable::table).toUpper() : name;
    if (!reference().tables.contains(model) || sql.startsWith(QLatin1String("CREATE VIRTUAL"),
                                                              Qt::CaseInsensitive))
        return found(Kind::Table, QStringLiteral("the table %1").arg(name));
    const TableForm form = tableFormOf(sql);
    const auto otherwise = [&](const QString &what) {
        return found(Kind::Definition, QStringLiteral("the table %1: %2").arg(name, what));
    };
    if (!form.foreign.isEmpty())
        return otherwise(form.foreign);
    const TableForm &own = reference().tables.value(model);
    for (auto it = form.columns.cbegin(); it != form.columns.cend(); ++it) {
        if (!own.columns.contains(it.key()))
            return otherwise(QStringLiteral("the column %1").arg(it.key()));
        const ColumnForm &have = it.value();
        const ColumnForm &expected = own.columns.value(it.key());
        // A column may lack the collation the program gives it: it then compares as written.
        if (have.type != expected.type || have.key != expected.key
            || have.autoincrement != expected.autoincrement || (have.noCase && !expected.noCase))
            return otherwise(QStringLiteral("the column %1 as %2").arg(it.key(), have.type));
    }
    if (stage == SchemaObjects::Stage::UpToDate) {
        if (form.columns.size() != own.columns.size())
            return otherwise(QStringLiteral("%1 columns, not %2")
                                 .arg(form.columns.size())
                                 .arg(own.columns.size()));
        if (form.key != (duplicates ? QStringList() : own.key))
            return otherwise(QStringLiteral("the key (%1)").arg(form.key.join(QLatin1Char(','))));
    }
    return {};
}

} // namespace

SchemaObjects::Finding SchemaObjects::look(const QSqlDatabase &db, Stage stage)
{
    const Catalogue catalogue = catalogueOf(db);
    if (!catalogue.read)
        return {};
    if (!catalogue.triggers.isEmpty())
        return found(Kind::Trigger,
                     QStringLiteral("the trigger %1").arg(catalogue.triggers.first()));
    if (!catalogue.views.isEmpty())
        return found(Kind::View, QStringLiteral("the view %1").arg(catalogue.views.first()));
    for (auto it = catalogue.tables.cbegin(); it != catalogue.tables.cend(); ++it) {
        if (isEngineTable(it.key()))
            continue;
        const Finding table = lookAtTable(it.key(), it.value(), stage);
        if (table.isForeign())
            return table;
    }
    // Indexes the steps drop or make are theirs to judge until the file is up to date.
    if (stage == Stage::AsFound)
        return {};
    for (auto it = catalogue.indexes.cbegin(); it != catalogue.indexes.cend(); ++it) {
        if (!reference().indexes.contains(it.key()))
            return found(Kind::Index, QStringLiteral("the index %1").arg(it.key()));
        if (canonical(it.value()) != reference().indexes.value(it.key()))
            return found(Kind::Index, QStringLiteral("the index %1 made as %2")
                                          .arg(it.key(), it.value().simplified()));
    }
    return {};
}

QString SchemaObjects::text(const Finding &finding)
{
    QString what;
    switch (finding.kind) {
    case Kind::None:
        return QString();
    case Kind::Trigger:
        what = tr("触发器");
        break;
    case Kind::View:
        what = tr("视图");
        break;
    case Kind::Table:
        what = tr("数据表");
        break;
    case Kind::Index:
        what = tr("索引");
        break;
    case Kind::Definition:
        what = tr("数据表定义");
        break;
    }
    return tr("所选文件不是本软件原样的数据库备份: 其中有本软件不会建立的%1。它可能改变以后存入"
              "的结果, 所以本软件不使用这个文件。")
        .arg(what);
}

// Fetch overhead of the database layer: makes its own database in a temporary
// folder, fills a positions table with 20,000 rows and reads them back through
// the layer and through the raw Firebird client API in the same run.

#include "platform/database/Query.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace glebar;

namespace {

constexpr int Rows = 20000;
constexpr int Year = 2014;
constexpr int Rounds = 15;

const char *const SelectSql = "select ID_R, VOL, POZ_NR, TIP, LOCALITATE, ADR_STR, ADR_NR, NUME, SUPR "
                              "from POZITII where AN = %1";

// What a list row keeps of a position; both readers fill the same.
struct Row
{
    int idR = 0, vol = 0, pozNr = 0, tip = 0;
    QString localitate, strada, nrCasa, nume;
    Currency supr = 0;
};

void createTable(Database &db)
{
    db.ExecuteImmediate(QStringLiteral(
        "create table POZITII (AN integer not null, ID_R integer not null, VOL integer, POZ_NR integer not "
        "null, "
        "TIP integer not null, LOCALITATE varchar(128) not null, ADR_STR varchar(128), ADR_NR varchar(8), "
        "NUME varchar(128), SUPR numeric(15,4) not null, primary key (AN, ID_R))"));
    Transaction tr(db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("insert into POZITII values (:AN, :ID_R, :VOL, :POZ_NR, :TIP, :LOCALITATE, "
                            ":ADR_STR, :ADR_NR, :NUME, :SUPR)"));
    q.ParamByName("AN").SetAsInteger(Year);
    for (int i = 1; i <= Rows; ++i) {
        q.ParamByName("ID_R").SetAsInteger(i);
        if (i % 10 == 0)
            q.ParamByName("VOL").Clear();
        else
            q.ParamByName("VOL").SetAsInteger(1 + i / 500);
        q.ParamByName("POZ_NR").SetAsInteger(i % 500 + 1);
        q.ParamByName("TIP").SetAsInteger(1 + i % 4);
        q.ParamByName("LOCALITATE")
            .SetAsString(i % 3 ? QStringLiteral("Şanţu Floreşti") : QStringLiteral("Ţăndărei"));
        q.ParamByName("ADR_STR").SetAsString(QStringLiteral("Strada Mihai Eminescu %1").arg(i % 40));
        q.ParamByName("ADR_NR").SetAsString(QString::number(i % 250));
        if (i % 17 == 0)
            q.ParamByName("NUME").Clear();
        else
            q.ParamByName("NUME").SetAsString(QStringLiteral("Popescu Ştefan-Ţugulea %1").arg(i));
        q.ParamByName("SUPR").SetAsCurrency(std::int64_t(i) * 12345);
        q.ExecQuery();
    }
    guard.Commit();
}

std::vector<Row> readWithLayer(Transaction &tr)
{
    std::vector<Row> rows;
    rows.reserve(Rows);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QString::fromLatin1(SelectSql).arg(QStringLiteral(":AN")));
    q.ParamByName("AN").SetAsInteger(Year);
    q.Open();
    while (!q.Eof()) {
        Row r;
        r.idR = q.FieldByName("ID_R").AsInteger();
        if (!q.FieldByName("VOL").IsNull())
            r.vol = q.FieldByName("VOL").AsInteger();
        r.pozNr = q.FieldByName("POZ_NR").AsInteger();
        r.tip = q.FieldByName("TIP").AsInteger();
        r.localitate = q.FieldByName("LOCALITATE").AsString();
        if (!q.FieldByName("ADR_STR").IsNull())
            r.strada = q.FieldByName("ADR_STR").AsString();
        if (!q.FieldByName("ADR_NR").IsNull())
            r.nrCasa = q.FieldByName("ADR_NR").AsString();
        if (!q.FieldByName("NUME").IsNull())
            r.nume = q.FieldByName("NUME").AsString();
        r.supr = q.FieldByName("SUPR").AsCurrency();
        rows.push_back(std::move(r));
        q.Next();
    }
    q.Close();
    return rows;
}

void check(FbStatus &status)
{
    status.Check();
}

std::vector<Row> readRaw(Transaction &tr)
{
    std::vector<Row> rows;
    rows.reserve(Rows);
    TransactionGuard guard(tr);
    Firebird::IAttachment *attachment = tr.DefaultDatabase().Attachment();
    FbStatus status;
    const QByteArray sql = QString::fromLatin1(SelectSql).arg(QStringLiteral("?")).toUtf8();
    Firebird::IStatement *statement = attachment->prepare(&status, tr.Handle(), 0, sql.constData(), 3,
                                                          Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    check(status);
    Firebird::IMessageMetadata *in = statement->getInputMetadata(&status);
    Firebird::IMessageMetadata *out = statement->getOutputMetadata(&status);
    check(status);
    std::vector<unsigned char> input(in->getMessageLength(&status));
    const int year = Year;
    std::memcpy(input.data() + in->getOffset(&status, 0), &year, sizeof(year));
    std::memset(input.data() + in->getNullOffset(&status, 0), 0, sizeof(short));
    std::vector<unsigned char> buffer(out->getMessageLength(&status));
    unsigned offset[9], nullOffset[9];
    for (unsigned i = 0; i < 9; ++i) {
        offset[i] = out->getOffset(&status, i);
        nullOffset[i] = out->getNullOffset(&status, i);
    }
    check(status);
    Firebird::IResultSet *cursor = statement->openCursor(&status, tr.Handle(), in, input.data(), out, 0);
    check(status);
    const unsigned char *b = buffer.data();
    const auto isNull = [&](int i) { return *reinterpret_cast<const short *>(b + nullOffset[i]) != 0; };
    const auto integer = [&](int i) {
        int v;
        std::memcpy(&v, b + offset[i], sizeof(v));
        return v;
    };
    const auto text = [&](int i) {
        std::uint16_t length;
        std::memcpy(&length, b + offset[i], sizeof(length));
        return QString::fromUtf8(reinterpret_cast<const char *>(b + offset[i] + 2), length);
    };
    while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK) {
        Row r;
        r.idR = integer(0);
        if (!isNull(1))
            r.vol = integer(1);
        r.pozNr = integer(2);
        r.tip = integer(3);
        r.localitate = text(4);
        if (!isNull(5))
            r.strada = text(5);
        if (!isNull(6))
            r.nrCasa = text(6);
        if (!isNull(7))
            r.nume = text(7);
        std::memcpy(&r.supr, b + offset[8], sizeof(r.supr)); // numeric(15,4): already scaled by 10,000
        rows.push_back(std::move(r));
    }
    check(status);
    cursor->close(&status);
    statement->free(&status);
    in->release();
    out->release();
    check(status);
    return rows;
}

bool sameRows(const std::vector<Row> &a, const std::vector<Row> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Row &x, const Row &y) {
               return x.idR == y.idR && x.vol == y.vol && x.pozNr == y.pozNr && x.tip == y.tip &&
                      x.localitate == y.localitate && x.strada == y.strada && x.nrCasa == y.nrCasa &&
                      x.nume == y.nume && x.supr == y.supr;
           });
}

template <typename F> double millis(F &&read, std::vector<Row> &rows)
{
    QElapsedTimer timer;
    timer.start();
    rows = read();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        if (!dir.isValid()) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            return 1;
        }
        const QString path = dir.filePath(QStringLiteral("bench-fetch.fdb"));
        Database::CreateDatabase(path);
        Database db;
        db.SetDatabaseName(path);
        db.Open();
        createTable(db);
        Transaction tr(db);

        std::vector<double> layer, raw;
        std::vector<Row> layerRows, rawRows;
        readWithLayer(tr); // warm the page cache
        for (int round = 0; round < Rounds; ++round) {
            layer.push_back(millis([&] { return readWithLayer(tr); }, layerRows));
            raw.push_back(millis([&] { return readRaw(tr); }, rawRows));
        }
        if (!sameRows(layerRows, rawRows) || layerRows.size() != std::size_t(Rows)) {
            std::fprintf(stderr, "the layer and the raw reader disagree\n");
            return 1;
        }
        std::sort(layer.begin(), layer.end());
        std::sort(raw.begin(), raw.end());
        const double layerMs = layer[layer.size() / 2];
        const double rawMs = raw[raw.size() / 2];
        std::printf("fetch rows: %d rows\n", Rows);
        std::printf("fetch layer: %.2f ms\n", layerMs);
        std::printf("fetch raw: %.2f ms\n", rawMs);
        std::printf("fetch ratio layer/raw: %.3f\n", layerMs / rawMs);
        db.Close();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

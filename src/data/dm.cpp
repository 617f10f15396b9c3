/*
 * Builds and owns the data module's shared datasets. The constructor first opens the two database
 * connections by alias and creates any missing local tables. It then creates every table, query
 * and memory dataset, declares their fields (stored columns, look-up fields, and calculated fields
 * with their derive rules), gives the shown ones data sources and opens a start set. The
 * full-edition datasets are created only when edition::isFull() holds. The global Dm points at the
 * module only once construction has succeeded, and the destructor tears down datasets and data
 * sources before the connections go.
 */
#include "dm.h"

#include "agentcode.h"
#include "datasetfields.h"
#include "derivedfields.h"
#include "schema.h"
#include "edition/edition.h"
#include "engine/batchmove.h"
#include "engine/dberror.h"
#include "platform/aliasregistry.h"

using engine::FieldDef;
using engine::FieldType;

// Set as the constructor's last step, so it never points at a module whose construction threw.
TDm *Dm = nullptr;

namespace {

// Edit mask set on the five date columns that maskDates names.
const QString dateMask = QStringLiteral("!99/99/2500;1;_");
// Edit mask that createDatasets sets on MotorT's CAR_SIZE column.
const QString timeMask = QStringLiteral("!90:00;1;_");

// Copies Latin-1 literals into a QStringList in the given order; it builds SQL lines, column lists
// and order-field lists.
QStringList list(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names)
        out << QString::fromLatin1(n);
    return out;
}

// The money columns of MOTOR: PREM to COMMISS, PAID, MOTCOM, PRBCOM, OUTSTANDING.
QStringList motorMoney()
{
    return list({"PREM", "STAMP", "TAX", "NETPREM", "PREM1", "PREM2", "DISCOUNT", "COMMISS", "PAID", "MOTCOM", "PRBCOM",
                 "OUTSTANDING"});
}

// Expects all five date columns to be declared on d already, since each fieldByName result is used
// without a check; call it only after the dataset's columns are added.
void maskDates(engine::Dataset &d)
{
    for (const char *name : {"KEYDATE", "RECDATE", "POLDATE", "EFFDATE", "ENDDATE"})
        d.fieldByName(QLatin1String(name))->setEditMask(dateMask);
}

// An empty label leaves the field's existing label in place and only sets the display width, as
// for PAID on RecAllQ3 and POLNO on PayT.
void heading(engine::Dataset &d, const char *field, const QString &label, int width)
{
    engine::Field *f = d.fieldByName(QLatin1String(field));
    if (!label.isEmpty())
        f->setDisplayLabel(label);
    f->setDisplayWidth(width);
}

// Marks the field not visible; the field is still declared on the dataset.
void hide(engine::Dataset &d, const char *field)
{
    d.fieldByName(QLatin1String(field))->setVisible(false);
}

// A calculated string field; its value is set by the dataset's derive rule for each row, not read
// from the database.
FieldDef calcText(const char *name, int size)
{
    return FieldDef::calculated(QString::fromLatin1(name), FieldType::String, size);
}

// A calculated float field flagged as money, set by the derive rule like calcText's fields.
FieldDef calcMoney(const char *name)
{
    return FieldDef::calculated(QString::fromLatin1(name), FieldType::Float).money();
}

// The new field takes this dataset's key field, finds the row of dataset whose datasetKey equals
// it, and shows that row's result field. For example, MotorT's stickno matches PRBPOLNO against
// PrbT's POLNO and shows STICKNO.
FieldDef lookup(const char *name, int size, const char *key, engine::Dataset *dataset, const char *datasetKey,
                const char *result)
{
    return FieldDef::lookupField(QString::fromLatin1(name), size, QString::fromLatin1(key), dataset,
                                 QString::fromLatin1(datasetKey), QString::fromLatin1(result));
}

} // namespace

// The constructor and the installer both log in with this name.
QString TDm::userName()
{
    return QStringLiteral("sysdba");
}

// Used with userName for every connection here, and also for the database that the installer
// creates.
QString TDm::password()
{
    return QStringLiteral("zovuroruv");
}

// Steps run in a fixed order: connections, local tables, field type hints, datasets, then opening.
// Any step that throws leaves Dm unset.
TDm::TDm(const platform::AliasRegistry &aliases, QObject *parent)
    : QObject(parent)
{
    // A database that cannot be opened is named, so that the counter knows which.
    for (const auto &[connection, alias] : {std::pair{&Database2, QStringLiteral("QalMotor")},
                                            std::pair{&Database1, QStringLiteral("QalPrb")}}) {
        // Database2 (QalMotor) opens before Database1 (QalPrb). The first failure ends the
        // constructor, so QalPrb is not tried when QalMotor fails.
        try {
            connection->openAlias(aliases, alias, userName(), password());
        } catch (const engine::DbError &e) {
            // The database error becomes a refusal whose message names the alias that failed.
            throw platform::RefusalError(engine::refusalOf(e, QStringLiteral("เปิดฐานข้อมูล %1 ไม่ได้").arg(alias)));
        }
    }
    try {
        // Runs before any dataset is created, so the local tables exist when the start datasets
        // open.
        data::Schema::createMissingLocalTables(Database2);
    } catch (const engine::DbError &e) {
        throw platform::RefusalError(engine::refusalOf(e, QStringLiteral("เตรียมตารางประวัติในฐานข้อมูล QalMotor ไม่ได้")));
    }
    // Runs before createDatasets declares any field.
    data::registerFieldTypeHints();
    createDatasets();
    openStartDatasets();
    // Published only after every dataset opened without an exception.
    Dm = this;
}

TDm::~TDm()
{
    // Another module may already have replaced Dm; clear it only when it still points here.
    if (Dm == this)
        Dm = nullptr;
    // Datasets and data sources go before the connections they read from.
    const auto datasets = findChildren<engine::Dataset *>(Qt::FindDirectChildrenOnly);
    // Every dataset is closed before any is deleted, so no dataset outlives the dataset its
    // look-up fields read from while still open.
    for (engine::Dataset *d : datasets)
        d->close();
    // Data sources are deleted before the datasets they were built on; only direct children are
    // touched, which are all the objects that source() and createDatasets create.
    qDeleteAll(findChildren<engine::DataSource *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(datasets);
}

// The source is parented to the module so that the destructor finds it among its direct children.
engine::DataSource *TDm::source(engine::Dataset *dataset, const QString &name)
{
    return new engine::DataSource(dataset, name, this);
}

void TDm::createDatasets()
{
    // Decides once whether the full-edition datasets, fields and sources are built; every later
    // full-edition block tests this same value.
    const bool full = edition::isFull();
    // Every dataset is parented to the module so that the destructor closes and deletes it.
    auto table = [this](engine::Connection &c, const char *tableName, const char *name) {
        return new engine::TableDataset(&c, QString::fromLatin1(tableName), QString::fromLatin1(name), this);
    };
    // The connection may be null, as for Query1; each entry of lines becomes one line of the SQL
    // text.
    auto query = [this](engine::Connection *c, const char *name, std::initializer_list<const char *> lines) {
        auto *q = new engine::QueryDataset(c, QString::fromLatin1(name), this);
        q->setSql(list(lines));
        return q;
    };

    // All datasets exist before any field is declared: look-up fields name them.
    Sticker2T = table(Database2, "STICKER2", "Sticker2T");
    Sticker2Q = query(&Database2, "Sticker2Q", {"select * from sticker2", "where polno='99999999'"});
    PolMotorT = table(Database2, "POLMOTOR", "PolMotorT");
    ExecQ = query(&Database2, "ExecQ", {});
    MotorT = table(Database2, "MOTOR", "MotorT");
    ProvinceT = table(Database1, "PROVINCE", "ProvinceT");
    PrefixT = table(Database1, "PREFIX", "PrefixT");
    PrbT = table(Database1, "PRB", "PrbT");
    BrandQ = query(&Database2, "BrandQ", {"select distinct brand from car_model"});
    PacketQ = query(&Database2, "PacketQ", {"select * from packet"});
    // :prm is the brand whose models are read.
    BrandQ2 = query(&Database2, "BrandQ2", {"select * from car_model", "where brand=:prm"});
    // :Prm1 and :Prm2 bound KEYDATE on both sides, inclusive.
    MotorQ = query(&Database2, "MotorQ",
                   {"select * from motor", "where polno='99999999'", "and keydate>=:Prm1", "and keydate<=:Prm2"});
    // The aggregates are named in the text so that both servers call them alike.
    MotorQ2 = query(&Database2, "MotorQ2",
                    {"select code,sum(prem) as \"SUM\",sum(netprem) as \"SUM_1\",sum(commiss) as \"SUM_2\","
                     "count(code) as \"COUNT\" from Motor",
                     "group by code"});
    // One row per STATUS value with its count of policies.
    PolMotorQ = query(&Database2, "PolMotorQ", {"select status,count(status) from polmotor", "group by status"});
    PolMotorQ2 = query(&Database2, "PolMotorQ2", {"select * from polmotor", "where polno='99999999'"});
    TransferT = new engine::MemoryTable(QStringLiteral("TransferT"), this);
    // The smallest policy number among POLMOTOR rows whose status is '0'.
    MotorQ3 = query(&Database2, "MotorQ3", {"select min(polno) from polmotor", "where status='0'"});
    BrandT = table(Database2, "CAR_MODEL", "BrandT");
    AgentT = table(Database2, "AGENT", "AgentT");
    // The highest agent code; AgentT's afterInsert reopens it.
    AgentQ = query(&Database2, "AgentQ", {"select max(Agent) from agent"});
    AgentQ2 = query(&Database2, "AgentQ2", {"select * from agent"});
    // In other editions these pointers are not assigned here; openStartDatasets tests each dataset
    // for null.
    if (full) {
        // Counts, per non-empty agent, the MOTOR rows that still have an outstanding amount above
        // zero.
        RecAllQ = query(&Database2, "RecAllQ",
                        {"select agent,count(*) from motor", "where outstanding>0", "and agent<>''", "group by agent"});
        RecAllQ3 = query(&Database2, "RecAllQ3", {"select * from motor", "where polno='99999999'"});
        // The total of RecAllQ's counts, from the same conditions in one row.
        RecAllQ2 = query(&Database2, "RecAllQ2", {"select count(*) from motor", "where outstanding>0", "and agent<>''"});
        RecAllT = new engine::MemoryTable(QStringLiteral("RecAllT"), this);
        PayTypeT = table(Database2, "PAYTYPE", "PayTypeT");
        RecAll2T = new engine::MemoryTable(QStringLiteral("RecAll2T"), this);
    }
    PayT = table(Database2, "PAY", "PayT");
    if (full)
        PayQ = query(&Database2, "PayQ", {"select * from pay", "where polno=:prm"});
    StickerT = table(Database1, "STICKER", "StickerT");
    Query1 = query(nullptr, "Query1", {});

    // Fields.
    data::addTableColumns(*Sticker2T, QStringLiteral("STICKER2"));
    // Rows are visited by RECDATE, then by POLNO within one date.
    Sticker2T->setOrderFields(list({"RECDATE", "POLNO"}));
    data::addTableColumns(*Sticker2Q, QStringLiteral("STICKER2"));
    // Only the four named POLMOTOR columns are declared, in this order.
    data::addColumns(*PolMotorT, QStringLiteral("POLMOTOR"), list({"POLNO", "RECDATE", "STATUS", "AGENT"}));

    data::addTableColumns(*MotorT, QStringLiteral("MOTOR"), list({"B", "C", "D"}), motorMoney());
    maskDates(*MotorT);
    MotorT->fieldByName(QStringLiteral("CAR_SIZE"))->setEditMask(timeMask);
    // stickno and agent22 both match PRBPOLNO, against PrbT and StickerT respectively, so both
    // datasets must be open for MotorT's rows to show them.
    MotorT->addField(lookup("stickno", 11, "PRBPOLNO", PrbT, "POLNO", "STICKNO"));
    MotorT->addField(lookup("agent22", 4, "PRBPOLNO", StickerT, "POLNO", "AGENT"));
    MotorT->addField(calcMoney("netpaid"));
    MotorT->addField(calcMoney("prbprem"));
    MotorT->addField(calcMoney("prbnetprem"));
    MotorT->addField(calcText("Status2", 15));
    // The rule is installed after every calculated field it sets has been declared.
    data::deriveMotorT(*this, *MotorT);

    // Code tables looked up for every report row keep their answers for the
    // duration of the reading query.
    for (engine::TableDataset *codes : {ProvinceT, PrefixT, AgentT})
        codes->setCachesLookups(true);
    data::addTableColumns(*ProvinceT, QStringLiteral("PROVINCE"));
    data::addTableColumns(*PrefixT, QStringLiteral("PREFIX"));
    // The fourth list flags PRB's money columns.
    data::addTableColumns(*PrbT, QStringLiteral("PRB"), {}, list({"PREM", "STAMP", "TAX", "NETPREM"}));
    maskDates(*PrbT);

    data::addColumns(*BrandQ, QStringLiteral("CAR_MODEL"), list({"BRAND"}));
    data::addTableColumns(*PacketQ, QStringLiteral("PACKET"));
    // BrandQ2's fields are declared by hand with fixed sizes rather than taken from the CAR_MODEL
    // schema.
    BrandQ2->addField(FieldDef(QStringLiteral("Brand"), FieldType::String, 30));
    BrandQ2->addField(FieldDef(QStringLiteral("Model"), FieldType::String, 30));
    BrandQ2->addField(FieldDef(QStringLiteral("Grp"), FieldType::String, 1));

    data::addTableColumns(*MotorQ, QStringLiteral("MOTOR"), list({"B", "C", "D", "PROVINCE2", "BRANCH"}), motorMoney());
    // The look-up fields read PrefixT, ProvinceT, PacketQ, PrbT, AgentT and StickerT; all six are
    // in openStartDatasets' list.
    MotorQ->addField(lookup("prefix2", 20, "PREFIX", PrefixT, "CODE", "NAME"));
    MotorQ->addField(lookup("province12", 20, "PROVINCE", ProvinceT, "CODE", "NAME"));
    MotorQ->addField(lookup("desc1", 20, "CODE", PacketQ, "CODE", "BODY"));
    MotorQ->addField(lookup("desc2", 100, "CODE", PacketQ, "CODE", "CAR_USE"));
    MotorQ->addField(lookup("prbcode", 5, "PRBPOLNO", PrbT, "POLNO", "CODE"));
    MotorQ->addField(lookup("agentname", 70, "AGENT", AgentT, "AGENT", "FNAME"));
    MotorQ->addField(lookup("agent22", 4, "PRBPOLNO", StickerT, "POLNO", "AGENT"));
    // The text fields are filled by deriveMotorQ; each size is the longest text the field holds.
    for (const auto &[name, size] : std::initializer_list<std::pair<const char *, int>>{
             {"name", 100}, {"addr", 100}, {"province13", 25}, {"Brand_Model", 60}, {"seat2", 10}, {"csize2", 10},
             {"cash2", 10}, {"INVNO", 10}, {"agent2", 6}, {"name2", 100}, {"agentname2", 35}, {"paytyp", 6},
             {"paytyp2", 4}, {"prbpolno2", 8}, {"detail", 200}})
        MotorQ->addField(calcText(name, size));
    for (const char *name : {"NET", "totalprem", "pvisa", "pcash", "mottotal", "prbprem", "prbnetprem", "prbstamp",
                             "prbtotal", "netpaid", "totalcom"})
        MotorQ->addField(calcMoney(name));
    MotorQ->addField(FieldDef::calculated(QStringLiteral("prbeffdate"), FieldType::Date));
    // Installed after every calculated field of MotorQ exists, including prbeffdate.
    data::deriveMotorQ(*this, *MotorQ);
    // The payments of the coming policies are read in batches, whole, since PayT shows
    // them; PrbT's compulsory policies come in the batches deriveMotorQ declares.
    MotorQ->addReadAhead(PayT, QStringLiteral("POLNO"), QStringLiteral("POLNO"));

    // Field names match the aliases quoted in MotorQ2's SQL, so CODE, SUM, SUM_1, SUM_2 and COUNT
    // must change together with that text.
    MotorQ2->addField(FieldDef(QStringLiteral("CODE"), FieldType::String, 3));
    for (const char *name : {"SUM", "SUM_1", "SUM_2"})
        MotorQ2->addField(FieldDef(QString::fromLatin1(name), FieldType::Float).money());
    MotorQ2->addField(FieldDef(QStringLiteral("COUNT"), FieldType::Integer));

    // STATUS and COUNT follow the two selected columns; status2 is set for each row by
    // derivePolMotorStatus.
    PolMotorQ->addField(FieldDef(QStringLiteral("STATUS"), FieldType::String, 1));
    PolMotorQ->addField(FieldDef(QStringLiteral("COUNT"), FieldType::Integer));
    PolMotorQ->addField(calcText("status2", 10));
    data::derivePolMotorStatus(*PolMotorQ);
    data::addColumns(*PolMotorQ2, QStringLiteral("POLMOTOR"), list({"POLNO", "RECDATE", "STATUS"}));
    // PolMotorQ2 gets the same status2 rule as PolMotorQ.
    PolMotorQ2->addField(calcText("status2", 10));
    data::derivePolMotorStatus(*PolMotorQ2);

    // The transfer table holds MOTOR's first 48 columns (to PROVINCE2) less those
    // the head office does not take.
    {
        // Column names left out of the transfer table.
        const QStringList left = list({"B", "C", "D", "CASH", "A", "PAID", "MOTCOM", "PRBCOM", "OUTSTANDING", "FEE", "STATUS"});
        const data::Table &motor = data::Schema::table(QStringLiteral("MOTOR"));
        QStringList columns;
        // Takes at most MOTOR's first 48 schema columns, fewer if the schema has fewer, and keeps
        // their schema order. For example, a CASH column among them is dropped and the rest are
        // kept.
        for (int i = 0; i < 48 && i < motor.columns.size(); ++i)
            if (!left.contains(motor.columns[i].name))
                columns << motor.columns[i].name;
        data::addColumns(*TransferT, QStringLiteral("MOTOR"), columns);
        // Each posted row is passed on to transferWriteThrough when a handler has been set; with
        // none set, posting only stores the row in TransferT.
        TransferT->afterPost = [this](engine::Dataset &d) {
            if (transferWriteThrough)
                transferWriteThrough(d);
        };
    }

    MotorQ3->addField(FieldDef(QStringLiteral("MIN"), FieldType::FixedString, 8));
    data::addTableColumns(*BrandT, QStringLiteral("CAR_MODEL"));
    BrandT->setOrderFields(list({"BRAND", "MODEL"}));

    data::addTableColumns(*AgentT, QStringLiteral("AGENT"));
    // On each new agent row, AgentQ is reopened so that its MAX reflects the table at that moment;
    // the new row's AGENT code comes from nextAgentCode on Database2.
    AgentT->afterInsert = [this](engine::Dataset &d) {
        AgentQ->close();
        AgentQ->open();
        d.setValue(QStringLiteral("AGENT"), data::nextAgentCode(Database2));
    };
    AgentQ->addField(FieldDef(QStringLiteral("MAX"), FieldType::FixedString, 4));
    data::addTableColumns(*AgentQ2, QStringLiteral("AGENT"));

    if (full) {
        RecAllQ->addField(FieldDef(QStringLiteral("AGENT"), FieldType::FixedString, 4));
        RecAllQ->addField(FieldDef(QStringLiteral("COUNT"), FieldType::Integer));
        RecAllQ->addField(lookup("agentname", 70, "AGENT", AgentT, "AGENT", "FNAME"));

        // Fields are declared in display order: the calculated Netpaid sits between REGNO and
        // OUTSTANDING, and prefix2 and name follow LNAME.
        data::addColumns(*RecAllQ3, QStringLiteral("MOTOR"), list({"POLNO", "REGNO"}));
        RecAllQ3->addField(calcMoney("Netpaid"));
        data::addColumns(*RecAllQ3, QStringLiteral("MOTOR"), list({"OUTSTANDING", "PAID", "PREFIX", "FNAME", "LNAME"}),
                         list({"OUTSTANDING", "PAID"}));
        RecAllQ3->addField(lookup("prefix2", 20, "PREFIX", PrefixT, "CODE", "NAME"));
        RecAllQ3->addField(calcText("name", 100));
        data::addColumns(*RecAllQ3, QStringLiteral("MOTOR"), list({"STATUS"}));
        // Edits to RecAllQ3 rows are written to MOTOR, finding each row by POLNO.
        RecAllQ3->setRequestLive(QStringLiteral("MOTOR"), list({"POLNO"}));
        data::deriveRecAllQ3(*RecAllQ3);
        heading(*RecAllQ3, "POLNO", QStringLiteral("เลขกรมธรรม์"), 8);
        heading(*RecAllQ3, "REGNO", QStringLiteral("ทะเบียน"), 10);
        heading(*RecAllQ3, "Netpaid", QStringLiteral("เงินต้องชำระ"), 10);
        heading(*RecAllQ3, "OUTSTANDING", QStringLiteral("ค้างชำระ"), 10);
        // PAID keeps its label; its width is set even though the next line hides it.
        heading(*RecAllQ3, "PAID", {}, 10);
        hide(*RecAllQ3, "PAID");

        RecAllQ2->addField(FieldDef(QStringLiteral("COUNT"), FieldType::Integer));

        // RecAllT's rows are built in memory, so its fields are declared by hand rather than from
        // the schema.
        RecAllT->addField(FieldDef(QStringLiteral("CK"), FieldType::Boolean));
        RecAllT->addField(FieldDef(QStringLiteral("STATUS"), FieldType::String, 1));
        RecAllT->addField(FieldDef(QStringLiteral("POLNO"), FieldType::FixedString, 8));
        RecAllT->addField(FieldDef(QStringLiteral("REGNO"), FieldType::String, 10));
        for (const char *name : {"NETPAID", "PAID", "OUTSTANDING"})
            RecAllT->addField(FieldDef(QString::fromLatin1(name), FieldType::Float).money());
        RecAllT->addField(FieldDef(QStringLiteral("NAME"), FieldType::String, 100));

        data::addTableColumns(*PayTypeT, QStringLiteral("PAYTYPE"));

        RecAll2T->addField(FieldDef(QStringLiteral("SEQ"), FieldType::SmallInt));
        RecAll2T->addField(FieldDef(QStringLiteral("DOCNO"), FieldType::String, 10));
        RecAll2T->addField(FieldDef(QStringLiteral("PTYPE"), FieldType::String, 20));
        RecAll2T->addField(FieldDef(QStringLiteral("FEE"), FieldType::Float).money());
        RecAll2T->addField(FieldDef(QStringLiteral("AMOUNT"), FieldType::Float).money());
        RecAll2T->addField(FieldDef(QStringLiteral("PAYDETAIL"), FieldType::String, 100));
        RecAll2T->addField(FieldDef(QStringLiteral("AMOUNT2"), FieldType::Float));
        heading(*RecAll2T, "SEQ", QStringLiteral("ลำดับ"), 10);
        heading(*RecAll2T, "DOCNO", QStringLiteral("เลขที่เอกสาร"), 10);
        heading(*RecAll2T, "PTYPE", QStringLiteral("ชนิดการรับชำระ"), 20);
        heading(*RecAll2T, "FEE", QStringLiteral("ค่าธรรมเนียม"), 10);
        heading(*RecAll2T, "AMOUNT", QStringLiteral("จำนวนเงิน"), 13);
        heading(*RecAll2T, "PAYDETAIL", QStringLiteral("รายละเอียดการรับชำระ"), 40);
        hide(*RecAll2T, "AMOUNT2");
        // Each inserted row's SEQ is set from the record count at the time afterInsert runs, plus
        // one.
        RecAll2T->afterInsert = [](engine::Dataset &d) { d.setValue(QStringLiteral("SEQ"), d.recordCount() + 1); };
    }

    data::addColumns(*PayT, QStringLiteral("PAY"),
                     list({"PTYPE", "FEE", "AMOUNT", "PDATE", "POLNO", "SEQ", "DOCNO", "PAYDETAIL", "AMOUNT2"}));
    // PAY has no key: its rows are visited in the order they were paid.
    PayT->setOrderFields(list({"POLNO", "PDATE", "SEQ", "DOCNO", "PTYPE", "AMOUNT2"}));
    // Filtering is switched on, so PayT shows only the rows that its filter admits.
    PayT->setFiltered(true);
    heading(*PayT, "PTYPE", QStringLiteral("ชนิดการจ่าย"), 20);
    heading(*PayT, "FEE", QStringLiteral("ค่าธรรมเนียม"), 10);
    heading(*PayT, "AMOUNT", QStringLiteral("จำนวนเงิน"), 13);
    heading(*PayT, "PDATE", QStringLiteral("วันที่จ่าย"), 18);
    heading(*PayT, "POLNO", {}, 8);

    if (full) {
        data::addColumns(*PayQ, QStringLiteral("PAY"),
                         list({"SEQ", "DOCNO", "PDATE", "PTYPE", "FEE", "AMOUNT", "AMOUNT2", "PAYDETAIL", "POLNO"}),
                         list({"FEE", "AMOUNT", "AMOUNT2"}));
        heading(*PayQ, "SEQ", QStringLiteral("ลำดับ"), 5);
        heading(*PayQ, "DOCNO", QStringLiteral("เลขที่เอกสาร"), 10);
        heading(*PayQ, "PDATE", QStringLiteral("วันที่รับชำระ"), 13);
        heading(*PayQ, "PTYPE", QStringLiteral("ชนิกการรับชำระ"), 20);
        heading(*PayQ, "FEE", QStringLiteral("ค่าธรรมเนียม"), 10);
        heading(*PayQ, "AMOUNT", QStringLiteral("จำนวนเงิน"), 10);
        heading(*PayQ, "AMOUNT2", QStringLiteral("ตัดจ่าย"), 10);
        heading(*PayQ, "PAYDETAIL", QStringLiteral("รายละเอียดการรับชำระ"), 57);
        // Every row of PayQ has the POLNO given in :prm, so the column is hidden.
        hide(*PayQ, "POLNO");
    }

    data::addColumns(*StickerT, QStringLiteral("STICKER"), list({"POLNO", "STICKNO", "RECDATE", "STATUS", "AGENT"}));
    // Ordered by POLNO, the key that the agent22 look-ups match on.
    StickerT->setOrderFields(list({"POLNO"}));

    // Data sources.
    Sticker2TDs = source(Sticker2T, QStringLiteral("Sticker2TDs"));
    PolMotorTDs = source(PolMotorT, QStringLiteral("PolMotorTDs"));
    MotorTDs = source(MotorT, QStringLiteral("MotorTDs"));
    ProvinceTDs = source(ProvinceT, QStringLiteral("ProvinceTDs"));
    PrefixTDs = source(PrefixT, QStringLiteral("PrefixTDs"));
    PrbTDs = source(PrbT, QStringLiteral("PrbTDs"));
    BrandQDs = source(BrandQ, QStringLiteral("BrandQDs"));
    PacketQDs = source(PacketQ, QStringLiteral("PacketQDs"));
    BrandQ2Ds = source(BrandQ2, QStringLiteral("BrandQ2Ds"));
    MotorQDs = source(MotorQ, QStringLiteral("MotorQDs"));
    AgentTDs = source(AgentT, QStringLiteral("AgentTDs"));
    AgentQ2Ds = source(AgentQ2, QStringLiteral("AgentQ2Ds"));
    // Created only when their datasets were created above.
    if (full) {
        RecAllQDs = source(RecAllQ, QStringLiteral("RecAllQDs"));
        RecAllQ3Ds = source(RecAllQ3, QStringLiteral("RecAllQ3Ds"));
        RecAllQ2Ds = source(RecAllQ2, QStringLiteral("RecAllQ2Ds"));
        RecAllTDs = source(RecAllT, QStringLiteral("RecAllTDs"));
        PayTypeTDs = source(PayTypeT, QStringLiteral("PayTypeTDs"));
        RecAll2TDs = source(RecAll2T, QStringLiteral("RecAll2TDs"));
        PayQDs = source(PayQ, QStringLiteral("PayQDs"));
    }
    PayTDs = source(PayT, QStringLiteral("PayTDs"));
}

void TDm::openStartDatasets()
{
    // The looked-up datasets open first, so that the first row of every other
    // dataset already shows its look-up fields.
    const QList<engine::Dataset *> startOpen{ProvinceT, PrefixT, PrbT, StickerT, PacketQ, AgentT, PayT,
                                             Sticker2T, PolMotorT, MotorT, BrandQ, BrandT, PayTypeT, RecAll2T, PayQ};
    // PayTypeT, RecAll2T and PayQ are null outside the full edition, so each entry is tested for
    // null. The remaining datasets stay closed until a caller opens them.
    for (engine::Dataset *d : startOpen)
        if (d)
            d->open();
}

// Opens TransferT on first use only, so rows copied earlier stay in it; returns batchCopy's result
// for the copy of MotorQ's rows.
int TDm::BatchMove1()
{
    if (!TransferT->isActive())
        TransferT->open();
    return engine::batchCopy(*MotorQ, *TransferT);
}

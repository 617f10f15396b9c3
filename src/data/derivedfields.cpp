/*
 * Installs calculated-field rules on the data module's datasets: MOTOR rows seen through MotorQ
 * and MotorT, POLMOTOR rows, and a receipts query. Each derive function resolves its field
 * pointers once through BoundFields and then sets onCalcFields to a lambda that reads the current
 * row and writes the derived fields. For MOTOR rows the compulsory-policy values come from PrbT,
 * located by PRBPOLNO only when agent22 is "0001". A read-ahead is registered so that PrbT rows
 * for coming MOTOR rows are fetched with the columns from prbFieldsRead. MotorQ's rule also
 * filters PayT to the row's policy to build a payment summary, and its lambdas hold dm by
 * reference, so dm must outlive the datasets' use of them.
 */
#include "derivedfields.h"

#include <QStringBuilder>
#include <cmath>

#include "dm.h"
#include "engine/boundfields.h"
#include "engine/dialect.h"
#include "engine/numberformat.h"
#include "platform/money.h"

namespace data {

namespace {

using engine::Field;

// The field structs below dereference these pointers without checking them, so each name they pass
// must be a field of the dataset.
Field *named(engine::Dataset &d, const char *name)
{
    return d.fieldByName(QLatin1String(name));
}

// Fixed-width texts are joined without their trailing blanks, whichever server padded them.
QString trimmed(const Field *f)
{
    return engine::trimFixedText(f->asString());
}

// Texts are joined with QStringBuilder's `%`: each derived text is built in one
// allocation, since these rules run for every row of every report.
constexpr char16_t blank = u' ';

// The fields of MOTOR rows that the compulsory part of the derived values reads and
// sets (MotorQ and MotorT both have them).
struct CompulsoryFields
{
    explicit CompulsoryFields(engine::Dataset &d)
        : agent22(named(d, "agent22")), PRBPOLNO(named(d, "PRBPOLNO")), NETPREM(named(d, "NETPREM")),
          FEE(named(d, "FEE")), MOTCOM(named(d, "MOTCOM")), PRBCOM(named(d, "PRBCOM")), prbprem(named(d, "prbprem")),
          prbnetprem(named(d, "prbnetprem")), netpaid(named(d, "netpaid"))
    {
    }
    Field *agent22, *PRBPOLNO, *NETPREM, *FEE, *MOTCOM, *PRBCOM;
    Field *prbprem, *prbnetprem, *netpaid;
};

// The compulsory-policy fields the rules read (PrbFields). PrbT's rows read ahead for
// them hold only these columns and the ones looked up; a row shown or written later
// reads the rest.
QStringList prbFieldsRead()
{
    // These five names are exactly the members of PrbFields, so this list and that struct have to
    // change together.
    return {QStringLiteral("POLNO"), QStringLiteral("PREM"), QStringLiteral("NETPREM"), QStringLiteral("STAMP"),
            QStringLiteral("EFFDATE")};
}

// Fields of PrbT's current row, which deriveCompulsory and MotorQ's callback read after
// locateOwnCompulsory has moved PrbT.
struct PrbFields
{
    explicit PrbFields(engine::Dataset &d)
        : POLNO(named(d, "POLNO")), PREM(named(d, "PREM")), NETPREM(named(d, "NETPREM")), STAMP(named(d, "STAMP")),
          EFFDATE(named(d, "EFFDATE"))
    {
    }
    Field *POLNO, *PREM, *NETPREM, *STAMP, *EFFDATE;
};

// Source columns that MotorQ's rule reads, together with the calculated fields it writes.
struct MotorQFields : CompulsoryFields
{
    explicit MotorQFields(engine::Dataset &d)
        : CompulsoryFields(d), prefix2(named(d, "prefix2")), province12(named(d, "province12")), FNAME(named(d, "FNAME")),
          LNAME(named(d, "LNAME")), POSTCODE(named(d, "POSTCODE")), AGENT(named(d, "AGENT")), ADDR1(named(d, "ADDR1")),
          ADDR2(named(d, "ADDR2")), BRAND(named(d, "BRAND")), MODEL(named(d, "MODEL")), SEAT(named(d, "SEAT")),
          CODE(named(d, "CODE")), CSIZE(named(d, "CSIZE")), WEIGHT(named(d, "WEIGHT")), CASH(named(d, "CASH")),
          PAID(named(d, "PAID")), KEYDATE(named(d, "KEYDATE")), OUTSTANDING(named(d, "OUTSTANDING")),
          POLNO(named(d, "POLNO")), agentname(named(d, "agentname")), name(named(d, "name")), name2(named(d, "name2")),
          addr(named(d, "addr")), province13(named(d, "province13")), Brand_Model(named(d, "Brand_Model")),
          seat2(named(d, "seat2")), agent2(named(d, "agent2")), agentname2(named(d, "agentname2")),
          csize2(named(d, "csize2")), cash2(named(d, "cash2")), pcash(named(d, "pcash")), pvisa(named(d, "pvisa")),
          INVNO(named(d, "INVNO")), paytyp(named(d, "paytyp")), paytyp2(named(d, "paytyp2")),
          prbstamp(named(d, "prbstamp")), prbpolno2(named(d, "prbpolno2")), prbeffdate(named(d, "prbeffdate")),
          NET(named(d, "NET")), totalprem(named(d, "totalprem")), mottotal(named(d, "mottotal")),
          prbtotal(named(d, "prbtotal")), totalcom(named(d, "totalcom")), detail(named(d, "detail"))
    {
    }
    Field *prefix2, *province12, *FNAME, *LNAME, *POSTCODE, *AGENT, *ADDR1, *ADDR2, *BRAND, *MODEL, *SEAT, *CODE,
        *CSIZE, *WEIGHT, *CASH, *PAID, *KEYDATE, *OUTSTANDING, *POLNO, *agentname;
    Field *name, *name2, *addr, *province13, *Brand_Model, *seat2, *agent2, *agentname2, *csize2, *cash2, *pcash,
        *pvisa, *INVNO, *paytyp, *paytyp2, *prbstamp, *prbpolno2, *prbeffdate, *NET, *totalprem, *mottotal, *prbtotal,
        *totalcom, *detail;
};

// PayT columns that are joined into MotorQ's detail text.
struct PayFields
{
    explicit PayFields(engine::Dataset &d)
        : PTYPE(named(d, "PTYPE")), AMOUNT2(named(d, "AMOUNT2")), DOCNO(named(d, "DOCNO")),
          PAYDETAIL(named(d, "PAYDETAIL"))
    {
    }
    Field *PTYPE, *AMOUNT2, *DOCNO, *PAYDETAIL;
};

// MotorT needs only the compulsory fields plus the cancellation status and its label.
struct MotorTFields : CompulsoryFields
{
    explicit MotorTFields(engine::Dataset &d)
        : CompulsoryFields(d), STATUS(named(d, "STATUS")), Status2(named(d, "Status2"))
    {
    }
    Field *STATUS, *Status2;
};

// The compulsory policy counts only when its form is held by the insurer's own
// agent "0001"; then PrbT is positioned on it. Returns whether it was found.
bool locateOwnCompulsory(TDm &dm, const CompulsoryFields &row)
{
    if (row.agent22->asString() != QLatin1String("0001"))
        return false;
    const QVariant prbpolno = row.PRBPOLNO->value();
    // A null PRBPOLNO or an inactive PrbT gives false without calling locate; a successful locate
    // leaves PrbT on the matching row, which the PrbFields pointers then read.
    return !prbpolno.isNull() && dm.PrbT->isActive() && dm.PrbT->locate(QStringLiteral("POLNO"), prbpolno);
}

// prbprem and prbnetprem (and what `more` copies from PrbT) for a MOTOR row: zero when
// the form is not the insurer's own, PrbT's values when its compulsory policy is
// found, left unset otherwise; then netpaid from them.
template<typename More>
void deriveCompulsory(TDm &dm, const engine::BoundFields<PrbFields> &prb, const CompulsoryFields &row, More more)
{
    // This repeats the agent check made in locateOwnCompulsory so that "not the insurer's own"
    // (zeros) can be told apart from "own but not found", where nothing is written.
    if (row.agent22->asString() != QLatin1String("0001")) {
        row.prbprem->setValue(0.0);
        row.prbnetprem->setValue(0.0);
        // A null pointer tells the callback to clear its fields.
        more(nullptr);
    } else if (locateOwnCompulsory(dm, row)) {
        row.prbprem->setValue(prb->PREM->value());
        row.prbnetprem->setValue(prb->NETPREM->value());
        // Passes the bound PrbFields, whose pointers now read the located PrbT row.
        more(&*prb);
    }
    // This runs in all three cases, so when the policy is not found netpaid is built from whatever
    // prbnetprem already held.
    row.netpaid->setValue(platform::netPaid(row.NETPREM->asFloat(), row.prbnetprem->asFloat(), row.FEE->asFloat(),
                                            row.MOTCOM->asFloat(), row.PRBCOM->asFloat()));
}

} // namespace

// Codes "110" and "120" give the engine size in C.C.; "320" gives whole tonnes, where a weight of
// 2500 gives trunc(2.5) = 2 and so "2 Tonage". Code "210" returns a QVariant holding a QString,
// while any other code returns an invalid QVariant, which the caller skips.
QVariant engineText(const QString &code, double csize, double weight)
{
    if (code == QLatin1String("110") || code == QLatin1String("120"))
        return engine::NumberFormat::general(csize) + QStringLiteral(" C.C.");
    if (code == QLatin1String("210"))
        return QString();
    if (code == QLatin1String("320"))
        return engine::NumberFormat::general(std::trunc(weight / 1000)) + QStringLiteral(" Tonage");
    return {};
}

QString firstNameWithBlank(const QString &agentName)
{
    const qsizetype space = agentName.indexOf(QLatin1Char(' '));
    // The blank is kept: "AB CD" gives "AB ", and a name with no space gives an empty string.
    return space < 0 ? QString() : agentName.left(space + 1);
}

void deriveMotorQ(TDm &dm, engine::Dataset &motorQ)
{
    const engine::BoundFields<MotorQFields> fields(motorQ);
    const engine::BoundFields<PrbFields> prb(*dm.PrbT);
    const engine::BoundFields<PayFields> payFields(*dm.PayT);
    // PrbT rows are matched by POLNO equal to this dataset's PRBPOLNO, so the locate in
    // deriveCompulsory can find them among the rows read ahead.
    motorQ.addReadAhead(dm.PrbT, QStringLiteral("POLNO"), QStringLiteral("PRBPOLNO"), prbFieldsRead());
    // The BoundFields are copied into the lambda, so every row reuses the pointers resolved here.
    motorQ.onCalcFields = [&dm, fields, prb, payFields](engine::Dataset &) {
        const MotorQFields &row = *fields;
        const QString prefix2 = row.prefix2->asString();
        const QString province12 = row.province12->asString();
        const QString fname = row.FNAME->asString(), lname = row.LNAME->asString();
        const QString postcode = row.POSTCODE->asString();
        const QString agent = trimmed(row.AGENT);

        // The parts are joined as stored, without trimming, so any blanks in them stay in name and
        // addr.
        row.name->setValue(QString(prefix2 % blank % fname % blank % lname));
        row.name2->setValue(QString(fname % blank % lname));
        row.addr->setValue(QString(row.ADDR1->asString() % blank % row.ADDR2->asString() % blank % province12 % blank % postcode));
        row.province13->setValue(QString(province12 % blank % postcode));
        row.Brand_Model->setValue(QString(row.BRAND->asString() % blank % row.MODEL->asString()));
        row.seat2->setValue(QString(QString::number(row.SEAT->asInteger()) % u" Seats"));
        row.agent2->setValue(QString(u'(' % agent % u')'));
        row.agentname2->setValue(firstNameWithBlank(trimmed(row.agentname)));

        const QVariant csize2 = engineText(trimmed(row.CODE), row.CSIZE->asFloat(), row.WEIGHT->asFloat());
        // When engineText gives nothing, csize2 keeps its earlier value.
        if (!csize2.isNull())
            row.csize2->setValue(csize2);

        const QString cash = trimmed(row.CASH);
        const double paid = row.PAID->asFloat();
        // CASH "0" is credit, "1" is cash and "2" is Visa. With PAID 1200 and CASH "2", pvisa
        // becomes 1200 and pcash 0. Any other code leaves all three fields untouched.
        if (cash == QLatin1String("0")) {
            row.cash2->setValue(QStringLiteral("เครดิต"));
            row.pcash->setValue(0.0);
            row.pvisa->setValue(0.0);
        } else if (cash == QLatin1String("1")) {
            row.cash2->setValue(QStringLiteral("เงินสด"));
            row.pcash->setValue(paid);
            row.pvisa->setValue(0.0);
        } else if (cash == QLatin1String("2")) {
            row.cash2->setValue(QStringLiteral("Visa"));
            row.pcash->setValue(0.0);
            row.pvisa->setValue(paid);
        }

        row.INVNO->setValue(invoiceNumber(row.KEYDATE->asDate(), agent));

        // Only a positive OUTSTANDING counts as owing; zero or a negative balance is labelled as
        // cash.
        const bool owing = row.OUTSTANDING->asFloat() > 0;
        row.paytyp->setValue(owing ? QStringLiteral("เครดิต") : QStringLiteral("เงินสด"));
        row.paytyp2->setValue(owing ? QStringLiteral("ค้าง") : QStringLiteral("สด"));

        // When the form is not the insurer's own, the stamp becomes zero and prbpolno2 empty, but
        // prbeffdate is left alone. When the policy is not found, this callback is not called at
        // all.
        deriveCompulsory(dm, prb, row, [&row](const PrbFields *found) {
            if (!found) {
                row.prbstamp->setValue(0.0);
                row.prbpolno2->setValue(QString());
                return;
            }
            row.prbstamp->setValue(found->STAMP->value());
            row.prbpolno2->setValue(found->POLNO->value());
            row.prbeffdate->setValue(found->EFFDATE->value());
        });

        // These totals are read after deriveCompulsory, so prbnetprem is the value it just set.
        // With NETPREM 1000, prbnetprem 600, MOTCOM 180 and PRBCOM 72, NET and totalprem are 1600,
        // mottotal 820, prbtotal 528 and totalcom 252.
        const double netprem = row.NETPREM->asFloat();
        const double prbnetprem = row.prbnetprem->asFloat();
        const double motcom = row.MOTCOM->asFloat(), prbcom = row.PRBCOM->asFloat();
        row.NET->setValue(netprem + prbnetprem);
        row.totalprem->setValue(netprem + prbnetprem);
        row.mottotal->setValue(netprem - motcom);
        row.prbtotal->setValue(prbnetprem - prbcom);
        row.totalcom->setValue(motcom + prbcom);

        // Payment details: PayT is restricted to this policy's payments (an indexed
        // read of PAY by POLNO) and keeps that filter afterwards.
        engine::TableDataset &pay = *dm.PayT;
        // An inactive PayT skips only the detail text, because it is the last step.
        if (!pay.isActive())
            return;
        const QString filter = u"Polno=" % trimmed(row.POLNO);
        pay.setFiltered(true);
        // An unchanged filter is not set again. Instead first() rewinds PayT, since the loop below
        // left it at eof on the previous row.
        if (pay.filter() != filter)
            pay.setFilter(filter);
        else
            pay.first();
        const PayFields &p = *payFields;
        QString detail;
        // Each payment is put in front of the text built so far, so the last payment read comes
        // first, and every entry ends with two blanks.
        for (; !pay.eof(); pay.next())
            detail = u'[' % trimmed(p.PTYPE) % u'-' % engine::NumberFormat::money(p.AMOUNT2->asFloat()) % u"]  "
                % trimmed(p.DOCNO) % u"  " % trimmed(p.PAYDETAIL) % u"  " % detail;
        // A policy with no payments leaves detail with its earlier value.
        if (!detail.isEmpty())
            row.detail->setValue(detail);
    };
}

void deriveMotorT(TDm &dm, engine::Dataset &motorT)
{
    const engine::BoundFields<MotorTFields> fields(motorT);
    const engine::BoundFields<PrbFields> prb(*dm.PrbT);
    motorT.addReadAhead(dm.PrbT, QStringLiteral("POLNO"), QStringLiteral("PRBPOLNO"), prbFieldsRead());
    motorT.onCalcFields = [&dm, fields, prb](engine::Dataset &) {
        const MotorTFields &row = *fields;
        // MotorT takes only prbprem, prbnetprem and netpaid, so its callback does nothing.
        deriveCompulsory(dm, prb, row, [](const PrbFields *) {});
        // Only a trimmed STATUS of "C" gets the cancelled-policy label; any other status clears
        // it.
        row.Status2->setValue(trimmed(row.STATUS) == QLatin1String("C") ? QStringLiteral("กรมธรรม์ยกเลิก") : QString());
    };
}

void derivePolMotorStatus(engine::Dataset &polMotor)
{
    struct Fields
    {
        explicit Fields(engine::Dataset &d) : STATUS(named(d, "STATUS")), status2(named(d, "status2")) {}
        Field *STATUS, *status2;
    };
    polMotor.onCalcFields = [fields = engine::BoundFields<Fields>(polMotor)](engine::Dataset &) {
        const QString status = trimmed(fields->STATUS);
        // Only "0" and "1" get a label; any other status gives an empty text.
        fields->status2->setValue(status == QLatin1String("0")   ? QStringLiteral("ยังไม่ใช้")
                                  : status == QLatin1String("1") ? QStringLiteral("ใช้แล้ว")
                                                                 : QString());
    };
}

void deriveRecAllQ3(engine::Dataset &recAll)
{
    struct Fields
    {
        explicit Fields(engine::Dataset &d)
            : OUTSTANDING(named(d, "OUTSTANDING")), PAID(named(d, "PAID")), prefix2(named(d, "prefix2")),
              FNAME(named(d, "FNAME")), LNAME(named(d, "LNAME")), Netpaid(named(d, "Netpaid")), name(named(d, "name"))
        {
        }
        Field *OUTSTANDING, *PAID, *prefix2, *FNAME, *LNAME, *Netpaid, *name;
    };
    recAll.onCalcFields = [fields = engine::BoundFields<Fields>(recAll)](engine::Dataset &) {
        const Fields &row = *fields;
        // Netpaid is the whole amount due, e.g. OUTSTANDING 300 plus PAID 700 gives 1000.
        row.Netpaid->setValue(row.OUTSTANDING->asFloat() + row.PAID->asFloat());
        row.name->setValue(QString(row.prefix2->asString() % blank % row.FNAME->asString() % blank % row.LNAME->asString()));
    };
}

} // namespace data

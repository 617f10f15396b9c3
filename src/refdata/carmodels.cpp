#include "carmodels.h"

#include "engine/connection.h"
#include "engine/tabledataset.h"

namespace refdata {

std::optional<platform::Refusal> addCarModel(engine::TableDataset &brandT, const QString &brand,
                                                  const QString &model)
{
    // A model without a brand or a name would only clutter the sale's lists.
    if (brand.isEmpty())
        return platform::Refusal{QStringLiteral("กรุณาเลือกยี่ห้อรถ"), {}, QStringLiteral("BRAND"), {}};
    if (model.isEmpty())
        return platform::Refusal{QStringLiteral("กรุณาป้อนรุ่นรถ"), {}, QStringLiteral("MODEL"), {}};
    // The check and the insert are one transaction: on an embedded database shared
    // by two programs the second waits for the first and then finds its model.
    engine::Connection &db = *brandT.connection();
    engine::Transaction transaction(db);
    if (db.scalar(QStringLiteral("select count(*) from car_model where brand = ? and model = ?"), {brand, model}).toInt() > 0)
        return platform::Refusal{QStringLiteral("รุ่นรถ %1 ของ %2 มีอยู่แล้ว").arg(model, brand), {}, QStringLiteral("MODEL"), {}};
    brandT.append();
    try {
        brandT.setValue(QStringLiteral("BRAND"), brand);
        brandT.setValue(QStringLiteral("MODEL"), model);
        brandT.post();
        transaction.commit();
    } catch (...) {
        if (brandT.isEditing())
            brandT.cancel();
        throw;
    }
    return {};
}

engine::Statement modelsOfBrand(const QString &brand)
{
    return {{QStringLiteral("select * from car_model"), QStringLiteral("where brand=:prm")}, {{QStringLiteral("prm"), brand}}};
}

} // namespace refdata

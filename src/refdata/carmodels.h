#pragma once
// Adding a model to a brand of the car-model catalogue, apart from its window.
#include <QString>
#include <optional>

#include "engine/statement.h"
#include "platform/refusal.h"

namespace engine {
class TableDataset;
}

namespace refdata {

// Stores the model for the brand through BrandT. No brand, no model name, or a model
// the brand already has fails on "BRAND" or "MODEL" with nothing stored; a database
// error leaves nothing half made in BrandT and is raised.
std::optional<platform::Refusal> addCarModel(engine::TableDataset &brandT, const QString &brand,
                                                  const QString &model);

// The models of one brand: the statement of the sale's model list.
engine::Statement modelsOfBrand(const QString &brand);

} // namespace refdata

#pragma once
// The fields that code run for every row of a dataset reads and sets, found by name
// once each time the dataset opens instead of once per row: `Fields` is a plain
// struct of Field pointers with a constructor that takes the dataset. A copy shares
// the found fields, so a BoundFields can live inside a std::function rule.
#include <memory>
#include <optional>

#include "dataset.h"

namespace engine {

template<typename Fields>
class BoundFields
{
public:
    explicit BoundFields(Dataset &dataset)
        : m_state(std::make_shared<State>(dataset))
    {
        // Opening or closing may replace fields; the next use finds them again.
        QObject::connect(&dataset, &Dataset::activeChanged, &dataset,
                         [weak = std::weak_ptr<State>(m_state)](bool) {
                             if (const auto state = weak.lock())
                                 state->fields.reset();
                         });
    }

    const Fields &operator*() const
    {
        if (!m_state->fields)
            m_state->fields.emplace(m_state->dataset);
        return *m_state->fields;
    }
    const Fields *operator->() const { return &**this; }

private:
    struct State
    {
        explicit State(Dataset &d) : dataset(d) {}
        Dataset &dataset;
        std::optional<Fields> fields;
    };
    std::shared_ptr<State> m_state;
};

} // namespace engine

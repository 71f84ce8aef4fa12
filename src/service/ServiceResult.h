#pragma once

#include "service/ServiceFailure.h"

#include <utility>
#include <variant>

// The outcome of a call: a value (an answer or a decoded record) or a typed failure.
//
//     if (!result)
//         return showAlert(FailureAlerts::standard(result.failure()));
//     use(*result);
template <typename Value> class ServiceResult {
public:
    ServiceResult(Value value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    ServiceResult(ServiceFailure failure) : m_outcome(std::in_place_index<1>, std::move(failure)) {}
    static ServiceResult fail(ServiceFailure::Kind kind, QString detail = {})
    {
        return ServiceResult(ServiceFailure{kind, std::move(detail)});
    }

    bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }

    const Value &value() const { return std::get<0>(m_outcome); }
    Value &value() { return std::get<0>(m_outcome); }
    const Value &operator*() const { return value(); }
    const Value *operator->() const { return &value(); }
    const ServiceFailure &failure() const { return std::get<1>(m_outcome); }

private:
    std::variant<Value, ServiceFailure> m_outcome;
};

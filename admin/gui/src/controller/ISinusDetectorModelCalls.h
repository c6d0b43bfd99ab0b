#pragma once
// What the GUI controller asks of the sine-detector model. GUI thread only.

#include <string>

#include "controller/IDataManagerCalls.h"

namespace RestApi
{
struct Abonent;
struct SinusDetectorCommonConfig;
struct SinusDetectorAbonentState;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class ISinusDetectorModelCalls
{
public:
    virtual ~ISinusDetectorModelCalls() = default;
    // Never null.
    virtual void ApplyCommonConfig(SharedRecord<RestApi::SinusDetectorCommonConfig> config) = 0;
    virtual void LoadAbonentStates(SharedRecords<RestApi::SinusDetectorAbonentState> states) = 0;
    virtual void OnAbonentChanged(const RestApi::Abonent& abonent) = 0;
    virtual void OnAbonentStateCreated(const RestApi::SinusDetectorAbonentState& state) = 0;
    virtual void OnAbonentStateChanged(const RestApi::SinusDetectorAbonentState& state) = 0;
    virtual void OnAbonentStateDeleted(const std::wstring& abonentId) = 0;
};
} // namespace OrvAdmin::Ui

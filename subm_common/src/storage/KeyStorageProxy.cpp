#include "storage/KeyStorageProxy.h"

#include <mutex>
#include <optional>
#include <utility>

namespace Storage
{
KeyStorageProxy::KeyStorageProxy(std::shared_ptr<IKeyStorage> target, IKeyStorageExecutor* brain)
    : m_brain(brain), m_target(std::move(target))
{
}

KeyStorageProxy::~KeyStorageProxy() = default;

// The function handed to the brain owns everything it touches (the target,
// copies of the arguments, the result slot): when the caller's wait gives up,
// the function may still run later on the brain thread, after the caller has
// returned. The result slot is locked because the giving-up caller and such a
// late run may meet on it.
template <typename R, typename Call>
R KeyStorageProxy::Run(R fallback, Call call)
{
    struct State
    {
        std::mutex lock;
        std::optional<R> result;
    };
    auto state = std::make_shared<State>();
    std::shared_ptr<IKeyStorage> target = m_target;
    std::function<void()> func = [state, target, call]() {
        R result = call(*target);
        std::lock_guard<std::mutex> lock(state->lock);
        state->result.emplace(std::move(result));
    };
    if (m_brain != nullptr)
        m_brain->DoVoidFuncSync(func);
    else
        func();
    std::lock_guard<std::mutex> lock(state->lock);
    return state->result ? std::move(*state->result) : std::move(fallback);
}

template <typename Call>
void KeyStorageProxy::RunVoid(Call call)
{
    std::shared_ptr<IKeyStorage> target = m_target;
    std::function<void()> func = [target, call]() { call(*target); };
    if (m_brain != nullptr)
        m_brain->DoVoidFuncSync(func);
    else
        func();
}

OperationGuard KeyStorageProxy::StartOperation(std::shared_ptr<OperationInfo>)
{
    return OperationGuard();
}

std::shared_ptr<OperationInfo> KeyStorageProxy::GetOperationInfo()
{
    return nullptr;
}

bool KeyStorageProxy::SetOperationInfo(std::shared_ptr<OperationInfo>)
{
    return false;
}

void KeyStorageProxy::ResetOperationInfo() {}

std::shared_ptr<ValueBase> KeyStorageProxy::GetValue(const std::wstring& key)
{
    return Run(std::shared_ptr<ValueBase>(), [key](IKeyStorage& target) { return target.GetValue(key); });
}

bool KeyStorageProxy::GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<ValueBase>>& out)
{
    using Result = std::pair<bool, std::vector<std::shared_ptr<ValueBase>>>;
    Result result = Run(Result(false, {}), [typeName](IKeyStorage& target) {
        Result found(false, {});
        found.first = target.GetValuesByType(typeName, found.second);
        return found;
    });
    if (result.first)
        out.insert(out.end(), result.second.begin(), result.second.end());
    return result.first;
}

bool KeyStorageProxy::GetKeyValuesByType(const std::wstring& typeName, KeyValuePairs& out)
{
    using Result = std::pair<bool, KeyValuePairs>;
    Result result = Run(Result(false, {}), [typeName](IKeyStorage& target) {
        Result found(true, {});
        // The answer is whether `out` ends up non-empty, judged below.
        (void)target.GetKeyValuesByType(typeName, found.second);
        return found;
    });
    if (!result.first)
        return false;
    out.insert(out.end(), result.second.begin(), result.second.end());
    return !out.empty();
}

void KeyStorageProxy::SetValue(const std::wstring& key, std::shared_ptr<ValueBase> value,
                               std::shared_ptr<OperationInfo> info)
{
    RunVoid([key, value, info](IKeyStorage& target) { target.SetValue(key, value, info); });
}

void KeyStorageProxy::SetValues(KeyValuePairs pairs, std::shared_ptr<OperationInfo> info)
{
    RunVoid([pairs = std::move(pairs), info](IKeyStorage& target) { target.SetValues(pairs, info); });
}

void KeyStorageProxy::LoadValue(const std::wstring& key, std::shared_ptr<ValueBase> value)
{
    RunVoid([key, value](IKeyStorage& target) { target.LoadValue(key, value); });
}

SubscriptionId KeyStorageProxy::SubscribeKey(const std::wstring& key, SubscriberFunc func)
{
    return Run(SubscriptionId(0), [key, func](IKeyStorage& target) { return target.SubscribeKey(key, func); });
}

SubscriptionId KeyStorageProxy::SubscribeType(const std::wstring& typeName, SubscriberFunc func)
{
    return Run(SubscriptionId(0),
               [typeName, func](IKeyStorage& target) { return target.SubscribeType(typeName, func); });
}

SubscriptionId KeyStorageProxy::SubscribeAll(SubscriberFunc func)
{
    return Run(SubscriptionId(0), [func](IKeyStorage& target) { return target.SubscribeAll(func); });
}

bool KeyStorageProxy::Unsubscribe(SubscriptionId id)
{
    return Run(false, [id](IKeyStorage& target) { return target.Unsubscribe(id); });
}

uint64_t KeyStorageProxy::GetCount()
{
    return Run(uint64_t(0), [](IKeyStorage& target) { return target.GetCount(); });
}

bool KeyStorageProxy::IsEmpty()
{
    return Run(true, [](IKeyStorage& target) { return target.IsEmpty(); });
}

void KeyStorageProxy::Clear()
{
    RunVoid([](IKeyStorage& target) { target.Clear(); });
}

void KeyStorageProxy::DeleteAllValues()
{
    RunVoid([](IKeyStorage& target) { target.DeleteAllValues(); });
}

void KeyStorageProxy::ForEachValue(VisitorFunc func)
{
    RunVoid([func](IKeyStorage& target) { target.ForEachValue(func); });
}

void KeyStorageProxy::ForEachValueOfType(const std::wstring& typeName, VisitorFunc func)
{
    RunVoid([typeName, func](IKeyStorage& target) { target.ForEachValueOfType(typeName, func); });
}

std::shared_ptr<KeyStorageProxy> CreateKeyStorageProxy(std::shared_ptr<IKeyStorage> target,
                                                       IKeyStorageExecutor* brain)
{
    return std::make_shared<KeyStorageProxy>(std::move(target), brain);
}
} // namespace Storage

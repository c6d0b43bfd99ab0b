/*
 * Moves the three texts into members that no method changes afterwards, which is what lets the
 * properties be constant.
 */
#include "logs/EventLogQueryServiceObj.h"

#include <utility>

namespace OrvAdmin::Ui
{
EventLogQueryServiceObj::EventLogQueryServiceObj(QString url, QString login, QString password, QObject* parent)
    : QObject(parent), m_url(std::move(url)), m_login(std::move(login)), m_password(std::move(password))
{
}

EventLogQueryServiceObj::~EventLogQueryServiceObj() = default;
} // namespace OrvAdmin::Ui

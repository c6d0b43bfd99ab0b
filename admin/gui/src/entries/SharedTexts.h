#pragma once
// Texts that hundreds of thousands of slots hold alike: page titles and the
// slots' "page/key" prefixes. Each is kept once for the life of the process
// and handed out as raw data: Qt counts no references for raw data, so
// copying such a text into a slot and dropping it again are plain loads and
// stores. A counted copy is a locked instruction, which waits until every
// store before it is done, and a slot is built of fresh stores.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <string>

namespace OrvAdmin::Ui::detail
{
// A copy of `text` whose units are never freed; not null, even when empty.
// For the bounded tables of shared texts only.
QString PermanentText(QStringView text);

// The title of a panel page as `QtCommon::ToQString` gives it, one text for
// every page of that title: the first titles met are kept, a later one is
// converted for each page.
QString SharedPageTitle(const std::wstring& title);
} // namespace OrvAdmin::Ui::detail

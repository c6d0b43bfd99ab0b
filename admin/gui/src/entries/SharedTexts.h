#pragma once
// Texts that hundreds of thousands of slots hold alike: page titles and the
// slots' "page/key" prefixes. Each is kept once for the life of the process
// and handed out as raw data: Qt counts no references for raw data, so
// copying such a text into a slot and dropping it again are plain loads and
// stores. A counted copy is a locked instruction, which waits until every
// store before it is done, and a slot is built of fresh stores.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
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

// The prefixes of the channel slots of the page `page` (from 0) of
// `perPage` slots, titled `title`, on a panel of the server's type
// `serverType`, by the slot's index on the page: what `UpdatePrefix` gives
// each of them, looked up once for the page. Valid until the next call;
// null for a page longer than the pages kept, whose slots build their own.
const QString* PagePrefixes(const QString& title, std::uint64_t page, std::uint64_t perPage,
                            std::int32_t serverType);
} // namespace OrvAdmin::Ui::detail

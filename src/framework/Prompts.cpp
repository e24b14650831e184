#include "framework/Prompts.h"

#include "framework/DialogPrompts.h"

namespace {
std::unique_ptr<Prompts> &installed()
{
    static std::unique_ptr<Prompts> prompts;
    return prompts;
}
} // namespace

Prompts &Prompts::current()
{
    auto &prompts = installed();
    if (!prompts)
        prompts = std::make_unique<DialogPrompts>();
    return *prompts;
}

void Prompts::install(std::unique_ptr<Prompts> prompts)
{
    installed() = std::move(prompts);
}

QString Prompts::shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CPertCommand;
class Tedge;

// What a hover tool is made for: the expand tool's work, the bar tool's row and work.
struct TToolArgs
{
    Tedge *work = nullptr;
    int row = -1;
};

using TToolFactory = std::function<std::unique_ptr<CPertCommand>(const TToolArgs &args)>;

// The tool classes by id (the chooser's table) and by the button that makes them.
// Each tool package adds its classes in RegisterProgramTools; tests fill their own.
class TToolRegistry
{
public:
    void Register(std::int32_t id, TToolFactory factory);
    void RegisterButton(const QString &buttonName, TToolFactory factory);
    bool Has(std::int32_t id) const { return m_byId.count(id) != 0; }

    // None for an id or a button nobody registered.
    std::unique_ptr<CPertCommand> Create(std::int32_t id, const TToolArgs &args = {}) const;
    std::unique_ptr<CPertCommand> CreateForButton(const QString &buttonName) const;

    // Every tool class of the program, registered once on first use.
    static const TToolRegistry &Program();

private:
    std::map<std::int32_t, TToolFactory> m_byId;
    std::map<QString, TToolFactory> m_byButton;
};

// Adds the program's tool classes to the registry.
void RegisterProgramTools(TToolRegistry &registry);

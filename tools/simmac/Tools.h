#pragma once

namespace larkspire::simmac {

class ToolContext;

// Each tool of the simulated Mac; they return the process exit code.
int runDiskutil(ToolContext &ctx);
int runTmutil(ToolContext &ctx);
int runUmount(ToolContext &ctx);
int runMountNfs(ToolContext &ctx);
int runOsascript(ToolContext &ctx);
int runSudo(ToolContext &ctx);
int runChown(ToolContext &ctx);
int runShasum(ToolContext &ctx);

} // namespace larkspire::simmac

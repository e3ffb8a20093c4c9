#include "sim/SimCloudProcess.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vksim
{
namespace
{
constexpr int START_TIMEOUT_MS = 60000;
constexpr int CONTROL_TIMEOUT_S = 30;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

std::string Base64(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<int>(bytes.size())).toBase64().toStdString();
}

std::string JsonText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
}

const std::string* CSimCloudProcess::REQUEST::Header(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return &header.second;
    }
    return nullptr;
}

CSimCloudProcess::CSimCloudProcess() = default;

CSimCloudProcess::~CSimCloudProcess()
{
    Stop();
}

bool CSimCloudProcess::Start(std::string* error)
{
    auto fail = [&](const std::string& text)
    {
        if (error != nullptr)
            *error = text;
        Stop();
        return false;
    };
    char folder[] = "/tmp/vk-sim-cloud-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return fail("no temporary folder");
    _Folder = folder;

    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = VK_SIM_CLOUD_SCRIPT;
    const std::string python = VK_PYTHON3;
    std::vector<std::string> args{python, script, "--cert-dir", _Folder, "--exit-with-stdin"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&_Pid, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    _Stdin = in[1];
    _Stdout = out[0];
    if (spawned != 0)
    {
        _Pid = -1;
        return fail(std::string("cannot start ") + python + ": " + std::strerror(spawned));
    }

    // The first line names the ports: "READY api=P stranger=P control=P ca=PATH".
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    while (line.find('\n') == std::string::npos)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return fail("the fake cloud did not report ready");
        pollfd item{_Stdout, POLLIN, 0};
        if (poll(&item, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[512];
        const ssize_t got = read(_Stdout, buffer, sizeof(buffer));
        if (got <= 0)
            return fail("the fake cloud ended before it was ready");
        line.append(buffer, static_cast<size_t>(got));
    }
    unsigned api = 0;
    unsigned stranger = 0;
    unsigned control = 0;
    char ca[1024] = {};
    if (std::sscanf(line.c_str(), "READY api=%u stranger=%u control=%u ca=%1023s", &api, &stranger, &control, ca) != 4)
        return fail("unexpected first line: " + line);
    _Api_Port = static_cast<uint16_t>(api);
    _Stranger_Port = static_cast<uint16_t>(stranger);
    _Control_Port = static_cast<uint16_t>(control);
    _Ca_File = ca;
    return true;
}

void CSimCloudProcess::Stop()
{
    if (_Pid > 0)
    {
        kill(_Pid, SIGTERM);
        int status = 0;
        // Bounded: a child that ignores the request is killed.
        for (int i = 0; i < 100 && waitpid(_Pid, &status, WNOHANG) == 0; ++i)
            usleep(50000);
        if (waitpid(_Pid, &status, WNOHANG) == 0)
        {
            kill(_Pid, SIGKILL);
            waitpid(_Pid, &status, 0);
        }
        _Pid = -1;
    }
    if (_Stdin >= 0)
        close(_Stdin);
    if (_Stdout >= 0)
        close(_Stdout);
    _Stdin = _Stdout = -1;
    if (!_Folder.empty())
        nftw(_Folder.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
    _Folder.clear();
}

std::string CSimCloudProcess::ServiceAddress() const
{
    return DownloadAddress() + "/api/v2";
}

std::string CSimCloudProcess::DownloadAddress() const
{
    return "https://127.0.0.1:" + std::to_string(_Api_Port);
}

std::string CSimCloudProcess::StrangerAddress() const
{
    return "127.0.0.1:" + std::to_string(_Stranger_Port);
}

std::string CSimCloudProcess::Control(const std::string& method, const std::string& path, const std::string& body)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return std::string();
    timeval timeout{CONTROL_TIMEOUT_S, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(_Control_Port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    {
        const std::string request = method + " " + path +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
                                    "\r\nConnection: close\r\n\r\n" + body;
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()))
        {
            char buffer[65536];
            ssize_t got = 0;
            while ((got = recv(fd, buffer, sizeof(buffer), 0)) > 0)
                reply.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    const size_t start = reply.find("\r\n\r\n");
    if (reply.compare(0, 12, "HTTP/1.0 200") != 0 && reply.compare(0, 12, "HTTP/1.1 200") != 0)
        return std::string();
    return start == std::string::npos ? std::string() : reply.substr(start + 4);
}

void CSimCloudProcess::Clear()
{
    Control("POST", "/clear", "{}");
}

std::vector<CSimCloudProcess::REQUEST> CSimCloudProcess::ParseRequests(const std::string& json, const char* member)
{
    std::vector<REQUEST> requests;
    const QJsonArray items = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().value(member).toArray();
    for (const QJsonValue& item : items)
    {
        const QJsonObject object = item.toObject();
        REQUEST request;
        request.method = object.value("method").toString().toStdString();
        request.path = object.value("path").toString().toStdString();
        for (const QJsonValue& header : object.value("headers").toArray())
            request.headers.emplace_back(header.toArray().at(0).toString().toStdString(),
                                         header.toArray().at(1).toString().toStdString());
        request.body = QByteArray::fromBase64(object.value("body_b64").toString().toLatin1()).toStdString();
        requests.push_back(request);
    }
    return requests;
}

std::vector<CSimCloudProcess::REQUEST> CSimCloudProcess::Requests()
{
    return ParseRequests(Control("GET", "/requests", ""), "requests");
}

std::vector<CSimCloudProcess::REQUEST> CSimCloudProcess::StrangerRequests()
{
    return ParseRequests(Control("GET", "/stranger", ""), "requests");
}

void CSimCloudProcess::AddFault(const std::string& json)
{
    Control("POST", "/fault", json);
}

void CSimCloudProcess::SetCertificate(const std::string& kind)
{
    Control("POST", "/certificate", JsonText(QJsonObject{{"kind", QString::fromStdString(kind)}}));
}

void CSimCloudProcess::SetRight(const std::string& right, bool granted)
{
    Control("POST", "/rights", JsonText(QJsonObject{{QString::fromStdString(right), granted}}));
}

void CSimCloudProcess::SetOwner(const std::string& uid, const std::string& user)
{
    Control("POST", "/owner",
            JsonText(QJsonObject{{"uid", QString::fromStdString(uid)}, {"user", QString::fromStdString(user)}}));
}

int CSimCloudProcess::AddFile(int folder, const std::string& name, const std::string& bytes)
{
    const std::string reply = Control("POST", "/file",
                                      JsonText(QJsonObject{{"folder", folder},
                                                           {"name", QString::fromStdString(name)},
                                                           {"content_b64", QString::fromStdString(Base64(bytes))}}));
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object().value("id").toInt(-1);
}

void CSimCloudProcess::AddCommonFile(const std::string& tag, const std::vector<int>& version, const std::string& name,
                                     const std::string& bytes)
{
    QJsonArray parts;
    for (const int part : version)
        parts.append(part);
    Control("POST", "/common",
            JsonText(QJsonObject{{"tag", QString::fromStdString(tag)},
                                 {"version", parts},
                                 {"name", QString::fromStdString(name)},
                                 {"content_b64", QString::fromStdString(Base64(bytes))}}));
}

std::string CSimCloudProcess::State()
{
    return Control("GET", "/state", "");
}
}

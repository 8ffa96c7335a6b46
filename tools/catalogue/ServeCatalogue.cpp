// tevalon-serve-catalogue: the demo promotion catalogues on 127.0.0.1, so a player can see the
// promotions and the more-games page on a desktop.
//
//   tevalon-serve-catalogue --catalogues DIR --pictures DIR [--port N] [--port-file FILE]
//
// GET /push.json and /more.json and POST /notice answer the catalogue files of DIR with
// "@BASE@" replaced by the server's own address; GET /pictures/NAME answers a picture of the
// pictures folder; POST /ip-check answers "N" (outside the consent rules), as the consent
// check's IP lookup would for a player outside the area. The first line on stdout is the
// address; with port 0 the system picks one.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

httplib::Server* running = nullptr;

void Stop(int) {
  if (running != nullptr) running->stop();
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

std::string WithBase(std::string text, const std::string& base) {
  const std::string mark = "@BASE@";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), base);
    at += base.size();
  }
  return text;
}

// Plain file names only: a request cannot leave the folder.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tevalon-serve-catalogue --catalogues DIR --pictures DIR [--port N] "
               "[--port-file FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string catalogues, pictures, portFile;
  int port = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--catalogues") {
      catalogues = argv[i + 1];
    } else if (flag == "--pictures") {
      pictures = argv[i + 1];
    } else if (flag == "--port") {
      port = std::atoi(argv[i + 1]);
    } else if (flag == "--port-file") {
      portFile = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (catalogues.empty() || pictures.empty() || argc % 2 == 0) return Usage();

  httplib::Server server;
  std::string base;
  const auto catalogue = [&](const std::string& file) {
    return [&, file](const httplib::Request&, httplib::Response& response) {
      std::string text;
      if (!ReadFile(catalogues + "/" + file, &text)) {
        response.status = 404;
        return;
      }
      response.set_content(WithBase(text, base), "application/json");
    };
  };
  server.Get("/push.json", catalogue("push.json"));
  server.Get("/more.json", catalogue("more.json"));
  server.Post("/notice", catalogue("notice.json"));
  server.Post("/ip-check", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("N", "text/plain");
  });
  server.Get(R"(/pictures/([^/]+))", [&](const httplib::Request& request,
                                         httplib::Response& response) {
    std::string bytes;
    const std::string name = request.matches[1];
    if (!IsPlainName(name) || !ReadFile(pictures + "/" + name, &bytes)) {
      response.status = 404;
      return;
    }
    response.set_content(bytes, "image/webp");
  });

  port = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                  : server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "tevalon-serve-catalogue: cannot listen on 127.0.0.1\n");
    return 1;
  }
  base = "http://127.0.0.1:" + std::to_string(port);
  if (!portFile.empty()) std::ofstream(portFile) << port << "\n";
  std::printf("%s\n", base.c_str());
  std::fflush(stdout);
  running = &server;
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  server.listen_after_bind();
  return 0;
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Brilo</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>好的</source>
        <translation>Vale</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Recursos</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>我的</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>解锁高效学习新境界</source>
        <translation>Descubre un nuevo nivel de aprendizaje eficiente</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>登录功能即将在这里提供</source>
        <translation>El inicio de sesión estará disponible aquí</translation>
    </message>
    <message>
        <source>无法打开记忆库</source>
        <translation>No se puede abrir la colección</translation>
    </message>
    <message>
        <source>记忆库文件无法打开，请检查磁盘空间和文件权限后重新启动程序。</source>
        <translation>No se pudo abrir el archivo de la colección. Compruebe el espacio en disco y los permisos y reinicie el programa.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>制卡</source>
        <translation>Crear tarjetas</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>Nueva versión disponible</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Actualizar ahora</translation>
    </message>
    <message>
        <source>布局样式</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>布局</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>对齐</source>
        <translation>Alinear</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>无色</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>学习设置</source>
        <translation>Ajustes de estudio</translation>
    </message>
    <message>
        <source>分屏画板</source>
        <translation>Pizarra en pantalla dividida</translation>
    </message>
    <message>
        <source>朗读显示播放控制器</source>
        <translation>Mostrar controles al leer en voz alta</translation>
    </message>
    <message>
        <source>正反面互换</source>
        <translation>Intercambiar anverso y reverso</translation>
    </message>
    <message>
        <source>自动播放内置音频</source>
        <translation>Reproducir audio de la tarjeta</translation>
    </message>
    <message>
        <source>双击切换正反面</source>
        <translation>Doble clic para voltear</translation>
    </message>
    <message>
        <source>全屏学习</source>
        <translation>Estudio a pantalla completa</translation>
    </message>
    <message>
        <source>翻转动画</source>
        <translation>Animación al voltear</translation>
    </message>
    <message>
        <source>背面自动显示挖空</source>
        <translation>Mostrar huecos en el reverso</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>分享知识卡片</source>
        <translation>Compartir tarjeta</translation>
    </message>
    <message>
        <source>删除卡片</source>
        <translation>Eliminar tarjeta</translation>
    </message>
    <message>
        <source>删除这张卡片</source>
        <translation>Eliminar esta tarjeta</translation>
    </message>
    <message>
        <source>删除这张卡片这张卡片相关的笔记均会被删除</source>
        <translation>Se eliminarán esta tarjeta y su nota</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>暂停学习</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>恢复学习</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>暂停学习此卡片?</source>
        <translation>¿Suspender esta tarjeta?</translation>
    </message>
    <message>
        <source>暂停学习会导致不再安排本卡片的学习</source>
        <translation>Una tarjeta suspendida deja de programarse</translation>
    </message>
    <message>
        <source>确认暂停</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>恢复学习此卡？</source>
        <translation>¿Reanudar esta tarjeta?</translation>
    </message>
    <message>
        <source>恢复学习卡片将重新安排学习此卡</source>
        <translation>La tarjeta se volverá a programar</translation>
    </message>
    <message>
        <source>确认恢复</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>重置为新卡</source>
        <translation>Restablecer como nueva</translation>
    </message>
    <message>
        <source>重置为新卡会导致此卡之前的学习记录清空</source>
        <translation>Se borrará el progreso de la tarjeta</translation>
    </message>
    <message>
        <source>朗读设置</source>
        <translation>Ajustes de lectura</translation>
    </message>
    <message>
        <source>添加笔记</source>
        <translation>Añadir nota</translation>
    </message>
    <message>
        <source>请输入笔记</source>
        <translation>Escribe tu nota</translation>
    </message>
    <message>
        <source>记忆库数据异常，原文件已移入备份，已新建记忆库</source>
        <translation>La colección estaba dañada: el archivo se movió a las copias de seguridad y se creó una colección nueva</translation>
    </message>
    <message>
        <source> 忘记 </source>
        <translation>Olvidé</translation>
    </message>
    <message>
        <source> 困难 </source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source> 一般 </source>
        <translation>Bien</translation>
    </message>
    <message>
        <source> 简单 </source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>1分钟后</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>分钟后</source>
        <translation> min</translation>
    </message>
    <message>
        <source>小时后 </source>
        <translation> h</translation>
    </message>
    <message>
        <source>天后</source>
        <translation> d</translation>
    </message>
    <message>
        <source>没有可执行的操作</source>
        <translation>Nada que deshacer</translation>
    </message>
    <message>
        <source>答案保存失败，请重试</source>
        <translation>No se pudo guardar la respuesta. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>撤销失败，请重试</source>
        <translation>No se pudo deshacer. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>暂不登录</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>记忆库</source>
        <translation>Mazos</translation>
    </message>
    <message>
        <source>新</source>
        <translation>Nuevas</translation>
    </message>
    <message>
        <source>学</source>
        <translation>Aprender</translation>
    </message>
    <message>
        <source>复</source>
        <translation>Repaso</translation>
    </message>
    <message>
        <source>今日任务已经完成</source>
        <translation>El estudio de hoy está hecho</translation>
    </message>
    <message>
        <source>数据出错</source>
        <translation>Error de datos</translation>
    </message>
    <message>
        <source>查看答案</source>
        <translation>Ver respuesta</translation>
    </message>
    <message>
        <source>空格切换正反面,P 朗读内容 E 编辑卡片</source>
        <translation>Espacio gira la tarjeta, P lee en voz alta, E edita la tarjeta</translation>
    </message>
    <message>
        <source>笔记</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>收藏</source>
        <translation>Favorito</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>敬请期待</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>操作失败，请重试</source>
        <translation>La operación falló, inténtalo de nuevo</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Introduce tu número de teléfono</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Introduce tu correo electrónico</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Introduce el código de verificación</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Obtener código</translation>
    </message>
    <message>
        <source>其他方式登录</source>
        <translation>Otras formas de iniciar sesión</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>He leído y acepto </translation>
    </message>
    <message>
        <source>《用户协议》</source>
        <translation>Acuerdo de usuario</translation>
    </message>
    <message>
        <source>和</source>
        <translation> y </translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>请同意用户协议和隐私协议</source>
        <translation>Acepta el acuerdo de usuario y la política de privacidad</translation>
    </message>
    <message>
        <source>请输入正确的手机号～</source>
        <translation>Introduce un número de teléfono válido~</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Introduce un número de teléfono válido</translation>
    </message>
    <message>
        <source>获取登录二维码</source>
        <translation>Obteniendo el código QR de inicio de sesión</translation>
    </message>
    <message>
        <source>登录失败，请重试</source>
        <translation>Error al iniciar sesión, inténtalo de nuevo</translation>
    </message>
</context>
</TS>
